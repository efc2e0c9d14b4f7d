#pragma once
// Registers the component kinds of the interface localization so that content may name them.

namespace overmatch {

class KindRegistry;

void RegisterLocalizationKinds(KindRegistry& kinds);

}  // namespace overmatch
