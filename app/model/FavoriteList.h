#pragma once
// The catalogue designs the user marked as favourites: the runtime model's favourites category,
// stored under its "DeviceFavorite" key in the form the model reads back, so the home screen's
// favourites row lists them after a restart too.
#include "app/records/SequinInfo.h"

#include <string>

class RModel;

class FavoriteList {
public:
    explicit FavoriteList(RModel& model) : _model(model) {}

    bool Contains(const std::string& identifier) const;
    // Adds the entry, or removes it when it is there already; true when it is a favourite now.
    bool Toggle(const SequinInfo& entry);

private:
    RModel& _model;
};
