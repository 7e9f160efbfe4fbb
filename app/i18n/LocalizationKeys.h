#pragma once
// Every localisation key the interface uses, in one list: a screen that shows a new text adds
// its key here and a translation to every table under assets/languages (the shipped-tables
// test insists on both). Keys are written letter for letter as the screens pass them, odd
// ones included ("Select ColorF", the trailing blank of the delete question).
#include <span>
#include <string_view>

class LocalizationKeys {
public:
    static std::span<const std::string_view> All();
};
