#pragma once
// The templates of the browsing lists, registered by resource name:
//   - "SequinButton": a design card: the preview "HomeImage" (a soft placeholder until a
//     picture is set), the shape icons "IconBack" and "IconFront", the name "Text" over its tag
//     "NameImage", the price badge (a lock, a coin and "Cost"), the advert badge ("Ads"), the
//     new-item marker "Image" and the delete mark "Delete";
//   - "RevizButton": a bare card of the carousel;
//   - "Category": a row: the title chip with "Icon" and "Text", the see-all "Button" with its
//     label "AllText", and the horizontal strip "Scroll View" below them.
// Sizes follow the dpi of the world the template is made in.
class BrowseTemplates {
public:
    static void Register();
};
