/*
 * Turns an access state into fixed text; a value outside the enum gives "Denied".
 */
#include "app/surface/GalleryPicker.h"

std::string_view GalleryPicker::Name(Permission permission) {
    switch (permission) {
        case Permission::Denied: return "Denied";
        case Permission::Granted: return "Granted";
        case Permission::ShouldAsk: return "ShouldAsk";
    }
    return "Denied";
}
