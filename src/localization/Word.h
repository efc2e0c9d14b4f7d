#pragma once
// A translated source text with its meanings, in the order the answers arrived.

#include "localization/WordTranslation.h"

#include <string>
#include <vector>

namespace overmatch {

struct Word {
    std::string word;
    std::vector<WordTranslation> wordTranslation;
};

}  // namespace overmatch
