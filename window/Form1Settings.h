#pragma once

// Form1 and its button Command1 as every window front end builds them: the
// Qt window on Linux, the Win32 window on Windows and the page in the
// browser each realise this one table with their own toolkit (the page
// through the style sheet PageSettings writes from it). Sizes are in twips,
// 1/1440 inch, that is 15 to a pixel at 96 dots per inch; front ends scale
// pixels from there.
//
// Plain data on the C++ standard library: no toolkit, no behaviour.

namespace tarvex::form1 {

struct FontSetting {
    const char16_t *face;
    double points;
    int weight; // 400 regular, 700 bold
};

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int twipsPerPixel = 15; // at 96 dots per inch
inline constexpr int dotsPerInch = 96;

// What the window's title bar reads.
inline constexpr char16_t title[] = u"Willst Du wirklich Dein BMI (BodyMassIndex) feststellen? Dann ...";

// The inside of the window, below the title bar and within the frame.
inline constexpr int clientWidth = 8070;
inline constexpr int clientHeight = 7440;

// The print surface's font, and the most one printed line may advance:
// thirty lines fit the client area's height.
inline constexpr FontSetting printFont{u"Arial", 9.75, 400};
inline constexpr int linesThatFit = 30;
inline constexpr int maximumLineAdvance = clientHeight / linesThatFit; // 248

// Command1, from the client area's top-left corner.
inline constexpr char16_t command1Caption[] = u"return oder klicken";
inline constexpr TwipRect command1Place{6240, 240, 1575, 855};
inline constexpr FontSetting command1Font{u"Arial", 8.25, 700};

// The printed text's name for screen readers; what they are told when the
// window has been cleared. Each result they are told as its printed lines.
inline constexpr char16_t printedTextName[] = u"Ergebnisse";
inline constexpr char16_t clearedAnnouncement[] = u"Ergebnisse gelöscht";

// Twips as pixels at 96 dots per inch; the settings are whole pixels there.
constexpr int pixels(int twips)
{
    return twips / twipsPerPixel;
}

// Twips as pixels on a display of `dpi` logical dots per inch, rounded to the
// nearest pixel (halves away from zero), as Windows' MulDiv rounds: the
// window, the button and the fonts, which are in points, grow together.
constexpr int pixels(int twips, int dpi)
{
    const long long scaled = static_cast<long long>(twips) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((-scaled + 720) / 1440));
}

static_assert(pixels(clientWidth, 144) == 807 && pixels(clientHeight, 144) == 744);
// Rounded to the nearest on both sides of zero, halves away from it.
static_assert(pixels(1000, 96) == 67 && pixels(-1000, 96) == -67);
static_assert(pixels(15, 48) == 1 && pixels(-15, 48) == -1 && pixels(14, 48) == 0 && pixels(-14, 48) == 0);
static_assert(pixels(command1Place.left, dotsPerInch) == pixels(command1Place.left));
static_assert(clientWidth % twipsPerPixel == 0 && clientHeight % twipsPerPixel == 0);
static_assert(command1Place.left + command1Place.width + 255 == clientWidth);

} // namespace tarvex::form1
