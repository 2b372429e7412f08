/*
 * Breaks a string into measured lines for drawing one at a time. LayOutText splits at line breaks,
 * then fills each line greedily with words, and passes a lone word that is too wide to BreakWord.
 * Widths are whole strings measured by LineWidth, not sums of characters.
 */
#include "host/ui/text_layout.h"

#include <algorithm>

namespace Zorvello::Host {
namespace {

// Half a pixel of slack so a line measured to fit exactly is not broken by rounding.
constexpr float Slack = 0.5f;

// UTF-8 bytes of the form 10xxxxxx continue a character, so a cut before one would split it.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Splits a word too wide for a line into pieces that fit (at least one character each).
void BreakWord(TTF_Font* face, std::string word, float wrap, std::vector<LaidLine>& out,
               std::string& rest) {
    // Each turn takes the longest prefix that fits. At 10 pixels a character and a wrap of 25,
    // "abcdef" gives the lines "ab" and "cd" and leaves "ef" in rest, where following words can
    // still join it.
    while (LineWidth(face, word) > wrap + Slack) {
        std::size_t cut = 0;
        for (std::size_t i = 1; i <= word.size(); ++i) {
            if (i < word.size() && IsContinuation(word[i])) continue;
            if (LineWidth(face, word.substr(0, i)) > wrap + Slack) break;
            cut = i;
        }
        if (cut == 0) {  // not even one character fits: it gets a line of its own
            cut = 1;
            while (cut < word.size() && IsContinuation(word[cut])) ++cut;
        }
        // A single character wider than the line stays as the rest; cutting it again would gain
        // nothing.
        if (cut >= word.size()) break;
        std::string piece = word.substr(0, cut);
        out.push_back({piece, LineWidth(face, piece)});
        word.erase(0, cut);
    }
    rest = std::move(word);
}

}  // namespace

float LineWidth(TTF_Font* face, const std::string& line) {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(face, line.c_str(), &w, &h);
    return static_cast<float>(w);
}

float TextBlock::Width() const {
    float w = 0;
    for (const LaidLine& line : lines) w = std::max(w, line.width);
    return w;
}

// The last line counts its own height, not a step: 3 lines with step 20 and height 18 take 58.
float TextBlock::Height(std::size_t count) const {
    if (count == 0) return 0;
    return lineStep * static_cast<float>(count - 1) + lineHeight;
}

TextBlock LayOutText(TTF_Font* face, std::string_view value, float wrap, float lineSpacing) {
    TextBlock block;
    block.lineHeight = static_cast<float>(TTF_FontHeight(face));
    block.lineStep = static_cast<float>(TTF_FontLineSkip(face)) * lineSpacing;
    if (value.empty()) return block;
    std::size_t start = 0;
    // The bound includes the end, so a final line break yields one more, empty line: "a\n" gives
    // "a" and "".
    while (start <= value.size()) {
        std::size_t end = value.find('\n', start);
        if (end == std::string_view::npos) end = value.size();
        const std::string_view paragraph = value.substr(start, end - start);
        if (wrap <= 0) {
            std::string line(paragraph);
            block.lines.push_back({line, LineWidth(face, line)});
        } else {
            std::string line;
            bool first = true;
            std::size_t w = 0;
            while (w <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', w);
                if (space == std::string_view::npos) space = paragraph.size();
                std::string word(paragraph.substr(w, space - w));
                std::string candidate = first ? word : line + " " + word;
                // The first word is taken at any width and broken below if needed. The flag,
                // unlike a test for an empty line, keeps leading spaces.
                if (first || LineWidth(face, candidate) <= wrap + Slack) {
                    line = std::move(candidate);
                } else {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    block.lines.push_back({line, LineWidth(face, line)});
                    line = std::move(word);
                }
                first = false;
                if (LineWidth(face, line) > wrap + Slack && line.find(' ') == std::string::npos) {
                    // BreakWord takes its word by value, so line can be both moved in and refilled
                    // as the rest.
                    BreakWord(face, std::move(line), wrap, block.lines, line);
                }
                w = space + 1;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            block.lines.push_back({line, LineWidth(face, line)});
        }
        start = end + 1;
    }
    return block;
}

}  // namespace Zorvello::Host
