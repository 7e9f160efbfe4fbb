/*
 * Lets home-screen tests reach a running shell in two ways: by pointers to rows and cards, and by
 * drive commands sent as JSON. PathOf joins the two, turning a found component into the path that
 * ClickPath and QueryPath take. Nothing is cached, so a lookup after a rebuild finds the new
 * objects.
 */
#pragma once
// The shell's scene with the home screen found by its parts: its rows, the design cards under
// an object and drive paths of objects, so that tests click and drag what a script would.
#include "app/drive/ObjectPaths.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/home/SequinButton.h"
#include "app/ui/home/SequinCategoryHolder.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <string>
#include <vector>

namespace home_test {

// Parents come before children, in child order. An object waiting for destruction is skipped with
// its whole subtree, so outgoing cards are not counted.
inline void CollectButtons(engine::GameObject& o, std::vector<SequinButton*>& out) {
    if (o.IsDestroyPending()) return;
    if (auto* button = o.GetComponent<SequinButton>()) out.push_back(button);
    for (const auto& child : o.children()) CollectButtons(*child, out);
}

inline std::vector<SequinButton*> ButtonsUnder(engine::GameObject& o) {
    std::vector<SequinButton*> out;
    CollectButtons(o, out);
    return out;
}

// The first match in tree order wins when a design has several cards; null when it has none.
inline SequinButton* ButtonOf(engine::GameObject& under, const std::string& id) {
    for (SequinButton* b : ButtonsUnder(under))
        if (b->GetSequinJson().ID == id) return b;
    return nullptr;
}

inline std::string PathOf(const engine::Component& c) { return ObjectPaths::PathOf(c.gameObject()); }

class HomeRig : public shell_test::ShellRig {
public:
    using ShellRig::ShellRig;

    HomePanel& home() { return *ui()._homePanel; }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (SequinCategoryHolder* row : home().Rows()) names.push_back(row->GetCategories().name);
        return names;
    }
    SequinCategoryHolder* Row(const std::string& name) {
        for (SequinCategoryHolder* row : home().Rows())
            if (row->GetCategories().name == name) return row;
        return nullptr;
    }
    SequinButton* Card(const std::string& id) { return ButtonOf(home().gameObject(), id); }
    // The path goes into the JSON unescaped, so it must hold no quotes or backslashes.
    void ClickPath(const std::string& path) { Run(R"({"cmd":"click","path":")" + path + R"("})"); }
    nlohmann::ordered_json QueryPath(const std::string& path) {
        return Run(R"({"cmd":"query","path":")" + path + R"("})");
    }
};

}  // namespace home_test
