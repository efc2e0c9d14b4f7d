#pragma once
// Arabic and Urdu texts are shown by left-to-right text widgets that neither join letters nor
// reorder right-to-left runs, so a meaning in either language has to be turned into its display
// form first: letters in their joined presentation forms, each line in visual order, no marks,
// Eastern digits. The result is for display only; shaping it again would reverse it again.

#include <string>
#include <string_view>

namespace overmatch {

class ArabicTextShaper {
public:
    // Urdu readers expect the extended set of Eastern digits; Arabic readers the Arabic-Indic one.
    enum class DigitSet { ArabicIndic, ExtendedArabicIndic };

    // UTF-8 in and out; bytes that are not UTF-8 come out as U+FFFD. Line breaks stay where they
    // are, and each line takes its own direction: right-to-left when it holds an Arabic-script
    // letter. Should the library refuse a text, the text is returned unchanged.
    static std::string FixForDisplay(std::string_view text, bool showDiacritics, bool useEasternDigits,
                                     DigitSet digits = DigitSet::ArabicIndic);
};

}  // namespace overmatch
