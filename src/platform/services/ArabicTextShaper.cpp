#include "platform/services/ArabicTextShaper.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>
#include <optional>

namespace overmatch {
namespace {

using Utf16 = std::u16string;

constexpr UChar32 kReplacement = 0xFFFD;
constexpr char16_t kArabicLetterMark = 0x061C;

std::optional<Utf16> ToUtf16(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto size = static_cast<int32_t>(text.size());
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), size, kReplacement, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    Utf16 out(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), length, &length, text.data(), size, kReplacement, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

std::optional<std::string> ToUtf8(const Utf16& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto size = static_cast<int32_t>(text.size());
    u_strToUTF8WithSub(nullptr, 0, &length, text.data(), size, kReplacement, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::string out(static_cast<size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), length, &length, text.data(), size, kReplacement, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

std::optional<Utf16> Nfc(const Utf16& text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) return std::nullopt;
    const auto size = static_cast<int32_t>(text.size());
    int32_t length = unorm2_normalize(nfc, text.data(), size, nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    Utf16 out(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = unorm2_normalize(nfc, text.data(), size, out.data(), length, &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<size_t>(length));
    return out;
}

// Selected by block, not by script: the ordinary harakat are Script=Inherited.
bool IsArabicBlockMark(UChar32 c) {
    const bool inBlocks =
        (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x0870 && c <= 0x08FF);
    return inBlocks && u_charType(c) == U_NON_SPACING_MARK;
}

// After NFC, so that a hamza that NFC folds into its letter survives. The library mishandles the
// marks it keeps (spacing forms, broken joining, even a spurious lam-alef), so none reach it.
Utf16 StripMarks(const Utf16& text) {
    Utf16 out;
    out.reserve(text.size());
    const auto size = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < size;) {
        UChar32 c;
        U16_NEXT(text.data(), i, size, c);
        // Farsi yeh with hamza, as Urdu spells it, has no composed form but looks like 0626. NFC
        // puts a haraka (of a lower combining class) between the two, and those marks go anyway.
        if (c == 0x06CC) {
            int32_t j = i;
            while (j < size && text[static_cast<size_t>(j)] != 0x0654 &&
                   IsArabicBlockMark(text[static_cast<size_t>(j)]))
                ++j;
            if (j < size && text[static_cast<size_t>(j)] == 0x0654) {
                out.push_back(u'\u0626');
                i = j + 1;
                continue;
            }
        }
        // Heh goal with hamza has no presentation forms and would not join: its hamza goes.
        if (c == 0x06C2) c = 0x06C1;
        if (IsArabicBlockMark(c)) continue;
        char16_t units[2];
        int32_t n = 0;
        U16_APPEND_UNSAFE(units, n, c);
        out.append(units, static_cast<size_t>(n));
    }
    return out;
}

bool IsLineSeparator(char16_t c) { return c == 0x2028 || u_charDirection(c) == U_BLOCK_SEPARATOR; }

// A bidi control (a right-to-left mark) is no letter: it does not turn a Latin line around.
bool HoldsRightToLeft(const Utf16& line) {
    const auto size = static_cast<int32_t>(line.size());
    for (int32_t i = 0; i < size;) {
        UChar32 c;
        U16_NEXT(line.data(), i, size, c);
        const UCharDirection direction = u_charDirection(c);
        const bool rightToLeft = direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
        if (rightToLeft && !u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) return true;
    }
    return false;
}

std::optional<Utf16> ShapeLetters(const Utf16& line) {
    constexpr uint32_t kOptions =
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK | U_SHAPE_TEXT_DIRECTION_LOGICAL;
    UErrorCode status = U_ZERO_ERROR;
    const auto size = static_cast<int32_t>(line.size());
    int32_t length = u_shapeArabic(line.data(), size, nullptr, 0, kOptions, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    Utf16 out(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = u_shapeArabic(line.data(), size, out.data(), length, kOptions, &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<size_t>(length));
    return out;
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// The renderer mirrors nothing, so brackets are mirrored here; the bidi controls would show as
// boxes. A paragraph of any right-to-left letter is right-to-left even when it starts in Latin.
std::optional<Utf16> Reorder(const Utf16& line) {
    if (line.empty()) return line;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    if (!bidi) return std::nullopt;
    const auto size = static_cast<int32_t>(line.size());
    const UBiDiLevel level = HoldsRightToLeft(line) ? UBIDI_RTL : UBIDI_LTR;
    ubidi_setPara(bidi.get(), line.data(), size, level, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    constexpr uint16_t kOptions = UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS | UBIDI_KEEP_BASE_COMBINING;
    Utf16 out(line.size(), u'\0');
    const int32_t length = ubidi_writeReordered(bidi.get(), out.data(), size, kOptions, &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<size_t>(length));
    return out;
}

// After reordering, so that digits keep their European-number class and stay beside the Latin
// word they belong to.
void FinishLine(Utf16& line, bool useEasternDigits, char16_t zero) {
    Utf16 out;
    out.reserve(line.size());
    for (char16_t c : line) {
        if (c == kArabicLetterMark) continue;
        if (useEasternDigits && c >= u'0' && c <= u'9') c = static_cast<char16_t>(zero + (c - u'0'));
        out.push_back(c);
    }
    line = std::move(out);
}

std::optional<Utf16> Shape(const Utf16& text, bool useEasternDigits, char16_t zero) {
    Utf16 out;
    out.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && !IsLineSeparator(text[end])) ++end;
        auto shaped = ShapeLetters(text.substr(start, end - start));
        if (!shaped) return std::nullopt;
        auto visual = Reorder(*shaped);
        if (!visual) return std::nullopt;
        FinishLine(*visual, useEasternDigits, zero);
        out += *visual;
        if (end == text.size()) break;
        out.push_back(text[end]);
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string ArabicTextShaper::FixForDisplay(std::string_view text, bool showDiacritics, bool useEasternDigits,
                                            DigitSet digits) {
    if (text.empty()) return {};
    const char16_t zero = digits == DigitSet::ExtendedArabicIndic ? u'\u06F0' : u'\u0660';
    auto utf16 = ToUtf16(text);
    if (!utf16) return std::string(text);
    auto composed = Nfc(*utf16);
    if (!composed) return std::string(text);
    auto shaped = Shape(showDiacritics ? *composed : StripMarks(*composed), useEasternDigits, zero);
    if (!shaped) return std::string(text);
    auto out = ToUtf8(*shaped);
    return out ? *out : std::string(text);
}

}  // namespace overmatch
