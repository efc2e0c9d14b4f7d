/*
 * Passes each listed component type to the registry as a template argument. A further kind needs
 * its header included here as well as its own Add line.
 */
#include "localization/LocalizationKinds.h"

#include "localization/FontFix.h"
#include "localization/LanguageManager.h"
#include "localization/LanguageSelectManager.h"
#include "localization/LocalizationButton.h"
#include "localization/LocalizationText.h"
#include "localization/Testing.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

void RegisterLocalizationKinds(KindRegistry& kinds) {
    kinds.Add<FontFix>();
    kinds.Add<LanguageManager>();
    kinds.Add<LanguageSelectManager>();
    kinds.Add<LocalizationButton>();
    kinds.Add<LocalizationText>();
    kinds.Add<Testing>();
}

}  // namespace overmatch
