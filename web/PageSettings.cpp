// Writes the page's settings from Form1's one table, at build time under
// Node: index.html from its template, with the window's title and the
// button's caption, and tarvex.css, the style sheet headed by the window's
// sizes, places and fonts as CSS custom properties. Both are files of their
// own, never inline, so that the page runs under a strict
// Content-Security-Policy. The style sheet and the page's script take
// everything from there; no size or text of the table is written by hand
// twice.
// Usage: PageSettings TEMPLATE.html STYLE.css OUTPUT-DIR

#include "Form1Settings.h"

#include <utf8.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

using namespace tarvex;

namespace {

std::string asUtf8(std::u16string_view text)
{
    std::string out;
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

// Twips as CSS pixels, which are 1/96 inch: fifteen twips to a pixel.
std::string cssPixels(int twips)
{
    std::ostringstream out;
    out << static_cast<double>(twips) / form1::twipsPerPixel << "px";
    return out.str();
}

std::string font(const char *name, const form1::FontSetting &setting)
{
    std::ostringstream out;
    // Arial where the system has it, else a font with Arial's metrics.
    out << "  --" << name << "-family: \"" << asUtf8(setting.face) << "\", \"Liberation Sans\", Arimo, sans-serif;\n"
        << "  --" << name << "-size: " << setting.points << "pt;\n"
        << "  --" << name << "-weight: " << setting.weight << ";\n";
    return out.str();
}

std::string escapedHtml(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string contents(const char *path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void replaceAll(std::string &text, std::string_view placeholder, const std::string &value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: PageSettings TEMPLATE.html STYLE.css OUTPUT-DIR\n", stderr);
        return 2;
    }
    const std::string outputDir = argv[3];
    std::string page = contents(argv[1]);
    const std::string style = contents(argv[2]);
    if (page.empty() || style.empty()) {
        std::fputs("PageSettings: cannot read the template or the style sheet\n", stderr);
        return 1;
    }
    replaceAll(page, "@TITLE@", escapedHtml(asUtf8(form1::title)));
    replaceAll(page, "@COMMAND1_CAPTION@", escapedHtml(asUtf8(form1::command1Caption)));
    replaceAll(page, "@CLEARED@", escapedHtml(asUtf8(form1::clearedAnnouncement)));
    replaceAll(page, "@PRINTED_TEXT_NAME@", escapedHtml(asUtf8(form1::printedTextName)));

    std::ostringstream css;
    css << ":root {\n"
        << "  --client-width: " << cssPixels(form1::clientWidth) << ";\n"
        << "  --client-height: " << cssPixels(form1::clientHeight) << ";\n"
        << "  --command1-left: " << cssPixels(form1::command1Place.left) << ";\n"
        << "  --command1-top: " << cssPixels(form1::command1Place.top) << ";\n"
        << "  --command1-width: " << cssPixels(form1::command1Place.width) << ";\n"
        << "  --command1-height: " << cssPixels(form1::command1Place.height) << ";\n"
        << "  --maximum-line-advance: " << cssPixels(form1::maximumLineAdvance) << ";\n"
        << font("print-font", form1::printFont) << font("command1-font", form1::command1Font) << "}\n";
    css << "\n" << style;

    std::ofstream html(outputDir + "/index.html", std::ios::binary);
    html << page;
    std::ofstream sheet(outputDir + "/tarvex.css", std::ios::binary);
    sheet << css.str();
    return html && sheet ? 0 : 1;
}
