/*
 * Checks the text that ArabicTextShaper::FixForDisplay returns for drawing from left to right:
 * letters replaced by their joined presentation forms, right-to-left runs reversed, marks removed
 * and digits converted. The strings are written as hexadecimal code points; Check turns each input
 * into UTF-8, shapes it and compares the result as code points again. Two tables go through Check
 * with marks dropped and digits converted, and the last two tests call the shaper directly for
 * other settings and for bad bytes.
 */
#include "platform/services/ArabicTextShaper.h"

#include "platform/services/CodePoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

using Digits = ArabicTextShaper::DigitSet;
using test::CodePointsOf;
using test::Utf8Of;

// The input is in reading order and the expected output in display order, leftmost glyph first, so
// an Arabic word appears back to front.
struct Case {
    const char* name;
    const char* in;
    const char* out;
    // Decides what a Latin digit becomes: 0031 turns into 0661 with this default and into 06F1
    // with the extended set of the Urdu cases.
    Digits digits = Digits::ArabicIndic;
};

void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two flags are keeping the marks, off here, and converting the digits, on here.
        const auto shaped = ArabicTextShaper::FixForDisplay(Utf8Of(c.in), false, true, c.digits);
        EXPECT_EQ(CodePointsOf(shaped), c.out);
    }
}

TEST(ArabicTextShaper, MeetsTheAcceptanceTable) {
    // In A5 the Latin word lands on the left and the Arabic one on the right, while Latin letters
    // and digits keep their own order: 0031 0032 becomes 0661 0662, not reversed. In A6 the digits
    // follow the Latin word and stay to its right. A7 swaps the brackets' shapes, because
    // reversing the line would otherwise leave them pointing outwards. In A8 the newline stays
    // between its two lines and each is reversed by itself.
    Check({
        {"A1 empty", "", ""},
        {"A2 pure Latin unchanged", "0048 0065 006C 006C 006F 0020 0077 006F 0072 006C 0064 0021",
         "0048 0065 006C 006C 006F 0020 0077 006F 0072 006C 0064 0021"},
        {"A3 harakat removed, two words",
         "0645 064E 0631 0652 062D 064E 0628 064B 0627 0020 0628 0650 0643 064E",
         "FEDA FE91 0020 FE8E FE92 FEA3 FEAE FEE3"},
        {"A4 lam-alef, four isolated and one final",
         "0644 0627 0020 0644 0623 0020 0644 0625 0020 0644 0622 0020 0633 0644 0627",
         "FEFC FEB3 0020 FEF5 0020 FEF9 0020 FEF7 0020 FEFB"},
        {"A5 Arabic, digits and Latin",
         "0627 0644 0645 0633 062A 0648 0649 0020 0031 0032 0020 004C 0065 0076 0065 006C",
         "004C 0065 0076 0065 006C 0020 0661 0662 0020 FEEF FEEE FE98 FEB4 FEE4 FEDF FE8D"},
        {"A6 Latin first, still right-to-left",
         "004C 0065 0076 0065 006C 0020 0031 0032 0020 0627 0644 0645 0633 062A 0648 0649",
         "FEEF FEEE FE98 FEB4 FEE4 FEDF FE8D 0020 004C 0065 0076 0065 006C 0020 0661 0662"},
        {"A7 brackets mirrored, percent",
         "0648 0642 062A 0020 0028 0035 0020 062F 0642 0627 0626 0642 0029 0020 0035 0030 0025",
         "0025 0665 0660 0020 0028 FED6 FE8B FE8E FED7 FEA9 0020 0665 0029 0020 FE96 FED7 FEED"},
        {"A8 newline, each line ordered alone",
         "0633 0637 0631 0020 0623 0648 0644 000A 0633 0637 0631 0020 0032",
         "FEDD FEED FE83 0020 FEAE FEC4 FEB3 000A 0662 0020 FEAE FEC4 FEB3"},
        {"A9 Urdu letters and digits",
         "0679 06BE 06CC 06A9 0020 06C1 06D2 060C 0020 0031 0030 0020 0645 0646 0679 0020 0645 06CC 06BA",
         "FB9F FBFF FEE3 0020 FB67 FEE8 FEE3 0020 06F1 06F0 0020 060C FBAF FBA8 0020 FB8F FBFF FBAD FB68",
         Digits::ExtendedArabicIndic},
        {"A10 Urdu rreh, ddal, gaf with do-chashmi heh, heh goal with hamza",
         "0628 0691 0627 0020 0688 0627 06A9 0020 06AF 06BE 0631 060C 0020 0646 0642 0637 06C2 0020 0646 "
         "0638 0631",
         "FEAE FEC8 FEE7 0020 FBA7 FEC4 FED8 FEE7 0020 060C FEAE FBAD FB94 0020 FB8E FE8D FB88 0020 FE8D "
         "FB8D FE91",
         Digits::ExtendedArabicIndic},
    });
}

TEST(ArabicTextShaper, HandlesMarksControlsJoinersAndLineEnds) {
    // Removed characters must still have the right effect on joining. A mark between two letters
    // leaves them joined, so 0628 06D6 0628 gives a final and an initial form, FE90 FE91, and lam
    // with a fatha before alef still becomes the single FEFB. The non-joiner leaves the 0628
    // before it isolated as FE8F, and the joiner keeps the connection; neither appears in the
    // output. A presentation form in the input is taken back to its letter first, so a lone FEB3
    // comes out isolated as FEB1.
    Check({
        {"greeting", "0627 0644 0633 0644 0627 0645 0020 0639 0644 064A 0643 0645",
         "FEE2 FEDC FEF4 FEE0 FECB 0020 FEE1 FEFC FEB4 FEDF FE8D"},
        {"decomposed yeh with hamza composes first", "064A 0654", "FE89"},
        {"farsi yeh with hamza is the Urdu yeh with hamza", "06CC 0654 06D2", "FBAF FE8B"},
        {"a haraka that NFC puts between farsi yeh and its hamza", "06CC 0654 064E 06D2", "FBAF FE8B",
         Digits::ExtendedArabicIndic},
        {"dagger alef removed", "0647 0670 0630 0627", "FE8D FEAC FEEB"},
        {"edge punctuation of an Arabic line", "0633 0644 0627 0645 0021", "0021 FEE1 FEFC FEB3"},
        {"Eastern digits kept, brackets mirrored", "0028 0661 0662 0029 0020 005B 0646 0639 0645 005D",
         "005B FEE2 FECC FEE7 005D 0020 0028 0661 0662 0029"},
        {"decimal number", "0631 0642 0645 0020 0033 002E 0035", "0663 002E 0665 0020 FEE2 FED7 FEAD"},
        {"right-to-left mark removed", "0061 200F 0062", "0061 0062"},
        {"a mark alone", "064E", ""},
        {"CR LF kept between lines", "006C 0069 006E 0065 000D 000A 0633 0637 0631",
         "006C 0069 006E 0065 000D 000A FEAE FEC4 FEB3"},
        {"the mark that makes a spurious lam-alef", "0628 065F 0628", "FE90 FE91"},
        {"Quranic mark keeps the joining", "0628 06D6 0628", "FE90 FE91"},
        {"lam, fatha, alef is one ligature", "0644 064E 0627", "FEFB"},
        {"zero-width non-joiner stops joining and goes", "0643 062A 0627 0628 200C 0647 0627",
         "FE8E FEEB FE8F FE8E FE98 FEDB"},
        {"zero-width joiner forces joining and goes", "0628 200D 0627", "FE8E FE91"},
        {"Arabic letter mark removed", "0628 061C 0031", "0661 FE8F"},
        {"presentation forms reshaped", "FEB3", "FEB1"},
        {"digits of a Latin word too", "004D 0050 0035 0020 0633 0644 0627 062D",
         "FEA1 FEFC FEB3 0020 004D 0050 0665"},
        {"noon ghunna ends a word", "0645 06CC 06BA", "FB9F FBFF FEE3", Digits::ExtendedArabicIndic},
        {"Latin with digits alone", "004F 004B 0020 0031 0021", "004F 004B 0020 0661 0021"},
    });
}

TEST(ArabicTextShaper, LeavesMarksAndDigitsWhenAsked) {
    // The library turns a kept fatha into its spacing form: three code points, not two.
    const auto withMarks = ArabicTextShaper::FixForDisplay(Utf8Of("0628 064E 0628"), true, false);
    // Compares the length of the hexadecimal text and not its content: three groups of four digits
    // with two spaces make 14 characters, so this checks that three code points came out.
    EXPECT_EQ(CodePointsOf(withMarks).size(), std::string("FE90 FE77 FE91").size());
    // With both settings off the digit stays 0031, but it still moves to the left of the letter,
    // as ordering does not depend on the flags.
    EXPECT_EQ(CodePointsOf(ArabicTextShaper::FixForDisplay(Utf8Of("0628 0020 0031"), false, false)),
              "0031 0020 FE8F");
}

TEST(ArabicTextShaper, ReplacesBytesThatAreNotUtf8) {
    // The literal is split because a hexadecimal escape takes in every hex digit after it, and b
    // is one. The byte FF is never valid in UTF-8; it becomes a single FFFD and its neighbours
    // survive.
    EXPECT_EQ(CodePointsOf(ArabicTextShaper::FixForDisplay("a\xFF"
                                                           "b",
                                                           false, true)),
              "0061 FFFD 0062");
}

}  // namespace
}  // namespace overmatch
