/*
 * Converts between text maps, cell coordinates and world positions. CellPosition and PointOf are
 * inverse rules and must change together, and ParseMap follows the same half-cell stagger.
 */
#include "game/board/BoardLayout.h"

#include "game/foundations/Global.h"

bool BoardLayout::ParseMap(const std::vector<std::string>& lines, int originX, int originY,
                           std::vector<Mark>& out, std::string& error) {
    out.clear();
    const int lineCount = static_cast<int>(lines.size());
    for (int i = 0; i < lineCount; ++i) {
        const std::string& text = lines[i];
        const int fromBottom = lineCount - 1 - i;
        for (int c = 0; c < static_cast<int>(text.size()); ++c) {
            char ch = text[c];
            if (ch == ' ') continue;
            const int column = c / 2;
            // A line is half a cell high, so y = (line + column) / 2 must be whole. With origin
            // (0, 0), character 4 of the bottom line is column 2 and gives cell (2, 1).
            if (c % 2 != 0 || (fromBottom + column) % 2 != 0) {
                error = "line " + std::to_string(i + 1) + ", character " + std::to_string(c + 1) + " ('";
                error += ch;
                error += "') is between cells";
                // Marks read so far remain in `out`, so callers must check the result before using
                // them.
                return false;
            }
            Mark m;
            m.x = originX + column;
            m.y = originY + (fromBottom + column) / 2;
            m.mark = ch;
            m.line = i;
            m.column = c;
            out.push_back(m);
        }
    }
    return true;
}

quill::Vector3 BoardLayout::CellPosition(int x, int y, float height) {
    return {Global::XIncrease * static_cast<float>(x), height,
            static_cast<float>(y) - Global::XFixY * static_cast<float>(x)};
}

void BoardLayout::PointOf(quill::Vector3 p, int& x, int& y) {
    // A point far past any board (or not a number) gets coordinates just past the keys' range,
    // where no cell stands, rather than an integer it cannot be rounded to.
    auto near = [](float v) {
        constexpr float kFar = kKeyLimit + 1;
        return v > -kFar && v < kFar ? v : kFar;
    };
    // x is rounded first because y depends on it: X = 0.9, Z = 0.6 gives x = 1, then y = round(0.5
    // + 0.6) = 1.
    x = quill::Mathf::RoundToInt(near(p.x / Global::XIncrease));
    y = quill::Mathf::RoundToInt(near(Global::XFixY * static_cast<float>(x) + p.z));
}
