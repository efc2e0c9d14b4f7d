#pragma once
// Registers every component kind of the adverts and the analytics (the advert manager, its
// controls, the banner, the analytics events) so that content may name them.

namespace overmatch {

class KindRegistry;

void RegisterAdvertKinds(KindRegistry& kinds);

}  // namespace overmatch
