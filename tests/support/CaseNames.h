#pragma once
// The names of a table's cases, for INSTANTIATE_TEST_SUITE_P: a case is
// named by what it tries, in the words of its row, never by its index and
// the bytes of its row (which differ from build to build), so that a
// failure, a filter and CTest's list name the same case in every build.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace qmv::test {

// The words of the list and its classes that cases are told by, as the
// code names them (ListLine's members, the entry's boxes, the tallies'
// classes); the longer of two words that begin alike comes first.
inline constexpr std::pair<std::string_view, std::string_view> kCaseWords[] = {
    {"太さ", "Futosa"},   {"伸切寸", "Kirisun"},  {"本数", "Honsu"},       {"ヶ所", "Kasho"},
    {"圧接", "Assetu"},   {"予備2", "Yobi2"},     {"伸定尺", "Teijyaku"},  {"ウルボン", "Urubon"},
    {"生加", "Namaka"},   {"生", "Nama"},         {"異形", "Deformed"},    {"スリット", "Slit"},
    {"ネジ", "Neji"},     {"高強度", "HighStrength"},
};

// The parts joined by '_', each as gtest takes a name (letters, digits and
// '_'): the words above by their names, the signs a figure is written with
// spelled out ("5.5" → "5dot5", "1,5" → "1comma5", "-2" → "minus2"), so that
// two figures stay two names; blanks and other signs part the words ('_'),
// an apostrophe goes, an empty part is "empty", and any other character
// beyond ASCII is its bytes in hex.
inline std::string caseName(std::initializer_list<std::string_view> parts)
{
    std::string out;
    const auto part = [&out] {
        if (!out.empty() && out.back() != '_')
            out += '_';
    };
    for (std::string_view text : parts) {
        part();
        if (text.empty()) {
            out += "empty";
            continue;
        }
        for (size_t at = 0; at < text.size();) {
            bool named = false;
            for (const auto& [word, name] : kCaseWords) {
                if (text.substr(at, word.size()) == word) {
                    out += name;
                    at += word.size();
                    named = true;
                    break;
                }
            }
            if (named)
                continue;
            const char c = text[at++];
            const auto byte = static_cast<unsigned char>(c);
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
                out += c;
            } else if (byte >= 0x80) {
                static const char* const hex = "0123456789ABCDEF";
                out += 'x';
                out += hex[byte >> 4];
                out += hex[byte & 15];
            } else {
                switch (c) {
                case '.': out += "dot"; break;
                case ',': out += "comma"; break;
                case '-': out += "minus"; break;
                case '+': out += "plus"; break;
                case '/': out += "slash"; break;
                case '\'': break;
                default: part();
                }
            }
        }
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

inline std::string caseName(std::string_view part)
{
    return caseName({part});
}

} // namespace qmv::test
