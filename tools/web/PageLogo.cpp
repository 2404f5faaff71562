// Puts the logo into the page: the ember mark and its two lines as an SVG in the logo scene's
// layout, so that the page can show it while the game downloads and the game's own logo takes over
// in the same place. Built with emcc and run under node at build time.
//   node et_page_logo.js SHELL_IN SHELL_OUT     replaces the line "<!-- the logo -->" of SHELL_IN
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ui/EmberMark.h"

using namespace Orvane;

namespace {

std::string Hex(uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
    return buf;
}

// SVG units are the reference screen's, with the origin at the screen's centre and y down; the
// page sets the view box to the screen's shape, as the game's canvas scales to its width.
std::string Svg() {
    char buf[512];
    std::string s = "<svg id=\"logo\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-540 -960 1080 1920\" aria-label=\"";
    s += EmberMark::kWord.text;
    s += "\"><g>\n";
    for (const auto& m : EmberMark::kShapes) {
        float cx = m.x, cy = -(EmberMark::kMarkY + m.y);
        std::snprintf(buf, sizeof buf,
                      "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\" transform=\"rotate(%g %g %g)\"/>\n",
                      cx - m.width / 2, cy - m.height / 2, m.width, m.height, Hex(m.rgb).c_str(), -m.angle, cx, cy);
        s += buf;
    }
    for (const EmberMark::Line& l : {EmberMark::kWord, EmberMark::kTag}) {
        std::snprintf(buf, sizeof buf,
                      "  <text x=\"0\" y=\"%g\" font-size=\"%g\" fill=\"%s\" fill-opacity=\"%g\">%s</text>\n", -l.y,
                      l.size, Hex(l.rgb).c_str(), l.alpha, l.text);
        s += buf;
    }
    return s + "</g></svg>";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: et_page_logo SHELL_IN SHELL_OUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "et_page_logo: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream out;
    std::string line;
    bool placed = false;
    while (std::getline(in, line)) {
        if (line.find("<!-- the logo -->") != std::string::npos) {
            out << Svg() << "\n";
            placed = true;
        } else {
            out << line << "\n";
        }
    }
    if (!placed) {
        std::cerr << "et_page_logo: no \"<!-- the logo -->\" line in " << argv[1] << "\n";
        return 1;
    }
    std::ofstream f(argv[2]);
    f << out.str();
    return f ? 0 : 1;
}
