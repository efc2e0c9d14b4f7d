/*
 * Names the type a value holds; whatever is neither int nor float is a string.
 */
#include "platform/services/PreferenceStore.h"

namespace overmatch {

std::string_view TypeName(const PreferenceValue& value) {
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

}  // namespace overmatch
