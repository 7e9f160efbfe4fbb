#pragma once
// The option templates of the create wizard's strips, registered by resource name, each an
// option button (UIClickButton) with the parts it looks for: "Inactive" (its backdrop),
// "Image" (the option's picture or colour) and "Highlight" (the ring of the chosen option):
//   - "UI/ShapeButton": a shape icon on a soft rounded tile;
//   - "UI/ColorButton": a round swatch;
//   - "UI/BackgroundButton": a background picture on a rounded tile.
// Sizes follow the dpi of the world the template is made in; the strip sizes the cells.
class CreateTemplates {
public:
    static void Register();
};
