#pragma once

// What the core calls of the page's script (web/page/page.js): the
// WebAssembly module's imports from "page". Texts go as UTF-16 code units in
// the core's memory and their count; the page reads them there.

extern "C" {

#define TARVEX_PAGE_FUNCTION(name) __attribute__((import_module("page"), import_name(#name)))

// The print surface: write at the print position, end the line, clear.
TARVEX_PAGE_FUNCTION(write) void pageWrite(const char16_t *text, int length);
TARVEX_PAGE_FUNCTION(endLine) void pageEndLine();
TARVEX_PAGE_FUNCTION(clear) void pageClear();
// What the live region tells screen readers.
TARVEX_PAGE_FUNCTION(announce) void pageAnnounce(const char16_t *text, int length);

// Whether the page holds the answer to this activation's question `index`.
TARVEX_PAGE_FUNCTION(hasAnswer) int pageHasAnswer(int index);
// The question the page is to ask next.
TARVEX_PAGE_FUNCTION(awaitAnswer)
void pageAwaitAnswer(const char16_t *prompt, int promptLength, const char16_t *title, int titleLength);
// The answer to question `index` as UTF-16 in memory the caller frees,
// ended by a zero code unit; null where there is no memory for it. A script
// can set an answer far longer than the field takes: only what the dialog
// keeps (`longestKept` units) is copied.
TARVEX_PAGE_FUNCTION(answer) char16_t *pageAnswer(int index, int longestKept);

#undef TARVEX_PAGE_FUNCTION
}
