#include "platform/engine/reflection/ComponentKind.h"

namespace overmatch {

const FieldInfo* ComponentKind::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const HandlerInfo* ComponentKind::FindHandler(std::string_view handlerName) const {
    for (const auto& h : handlers) {
        if (h.name == handlerName) return &h;
    }
    return nullptr;
}

}  // namespace overmatch
