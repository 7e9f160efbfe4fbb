/*
 * Answers and changes favourites on a copy taken from the model, then puts the copy back and
 * stores it.
 */
#include "app/model/FavoriteList.h"

#include "app/model/RModel.h"
#include "app/records/JsonForm.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>

bool FavoriteList::Contains(const std::string& identifier) const {
    const SequinCategories favorites = _model.GetFavoriteSequin();
    return std::any_of(favorites.slimes.begin(), favorites.slimes.end(),
                       [&identifier](const SequinInfo& s) { return s.identifier == identifier; });
}

bool FavoriteList::Toggle(const SequinInfo& entry) {
    SequinCategories favorites = _model.GetFavoriteSequin();
    // Removes every entry with this identifier, so duplicates go together; zero removed means it
    // was not a favourite.
    const auto removed = std::erase_if(favorites.slimes, [&entry](const SequinInfo& s) {
        return s.identifier == entry.identifier;
    });
    if (removed == 0) favorites.slimes.push_back(entry);
    _model._favoriteSequin = favorites;
    engine::PlayerPrefs& prefs = _model.world().services().prefs();
    // Needed after removing the last one too: the model rereads the stored text whenever its list
    // is empty.
    prefs.SetString(_model.DeviceFavoritePath, JsonForm::Write(favorites));
    prefs.Save();
    return removed == 0;
}
