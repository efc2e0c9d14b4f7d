/*
 * Shows a message in a dialog and, on closing, hides the dialog with the panels registered to
 * close with it. The ShowInformation overloads fill in the text and the extras, and HideDialoges
 * uses those up and then raises the signal shared by all dialogs of the world.
 */
#include "campaign/InfoDialoge.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"

namespace overmatch {

// ShowInformation is overloaded, so the cast picks the message-only form for the handler.
void InfoDialoge::Reflect(Reflector<InfoDialoge>& r) {
    r.Field("infoText", &InfoDialoge::infoText)
        .Field("infoDialogeMenu", &InfoDialoge::infoDialogeMenu)
        .Field("extraDialogeToHide", &InfoDialoge::extraDialogeToHide)
        .Handler("ShowInformation",
                 static_cast<void (InfoDialoge::*)(const std::string&)>(&InfoDialoge::ShowInformation))
        .Handler("HideDialoges", &InfoDialoge::HideDialoges);
}

Signal<>& InfoDialoge::Closed(World& world) { return world.State<InfoDialogeStatics>().closed; }

void InfoDialoge::ShowInformation(const std::string& message) {
    if (Text* text = infoText.Get()) {
        text->text = message;
    } else {
        world().log().Warning("InfoDialoge '{}': no infoText for \"{}\"", gameObject().Path(), message);
    }
    if (GameObject* menu = infoDialogeMenu.Get()) menu->SetActive(true);
}

void InfoDialoge::ShowInformation(const std::string& message, GameObject* extra) {
    ShowInformation(message);
    extraDialogeToHide = extra;
}

// A null list becomes an empty one, because HideDialoges dereferences the list without a check.
void InfoDialoge::ShowInformation(const std::string& message, ObjectList extras) {
    ShowInformation(message);
    extraDialogesToHide = extras ? std::move(extras) : MakeList({});
}

void InfoDialoge::HideDialoges() {
    if (GameObject* menu = infoDialogeMenu.Get()) menu->SetActive(false);
    if (GameObject* extra = extraDialogeToHide.Get()) extra->SetActive(false);
    // Walks a copy: a panel's deactivation hook may show another message or change the list.
    const ObjectList extras = extraDialogesToHide;
    const std::vector<Ref<GameObject>> objects = *extras;
    for (const Ref<GameObject>& object : objects) {
        if (GameObject* o = object.Get()) o->SetActive(false);
    }
    extraDialogeToHide.Reset();
    // Empties the list that was current when closing began; a new list assigned by a hook during
    // the loop keeps its entries.
    extras->clear();
    Closed(world()).Raise();
}

}  // namespace overmatch
