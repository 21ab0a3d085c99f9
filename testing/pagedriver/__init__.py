"""The page's test driver, for its tests and its benchmark: the browser
engines (engines), the one static test host and the releases on it (host),
the page as a user meets it (page), and the expected texts and edge table
shared with the desktop windows' tests (texts)."""
