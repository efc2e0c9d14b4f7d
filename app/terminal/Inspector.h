#pragma once
// The designer's views of the loaded scenes: `tree` (every object, active or not, with its
// components) and `inspect` (one object's components: their authored fields, event bindings
// included, as content would write them, then the live fields their kinds declare, read only).

#include <nlohmann/json.hpp>

#include <string>

namespace overmatch {

class GameObject;
class World;

std::string TreeToText(World& world);
nlohmann::json TreeToJson(World& world);

std::string InspectToText(const GameObject& object);
nlohmann::json InspectToJson(const GameObject& object);

}  // namespace overmatch
