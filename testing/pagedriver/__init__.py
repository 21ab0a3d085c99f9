"""The page's test driver, for its tests and its benchmark: the browser
engines (engines), the one static test host and the releases on it (host),
and the page as a user meets it (page). The expected texts and the edge
table are the testing package's, shared with the desktop windows' tests."""
