#pragma once

// Identifiers shared by the resource script and the code.
#define TARVEX_INPUT_DIALOG 100
#define TARVEX_INPUT_PROMPT 101
#define TARVEX_INPUT_ANSWER 102
