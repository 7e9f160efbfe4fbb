/*
 * Gives the notification paths fixed constants, which senders pass to NotifyRoot and receivers
 * compare with the path they get. A path says nothing about the values that go with it; the
 * receiver checks those by position and type, as NotifyArg does.
 */
#pragma once
// The names of the notification bus, one vocabulary for every sender and for the controller.
// The texts are part of the app's formats (option descriptors and scene buttons carry them) and
// are kept letter for letter, odd spellings included.
class SequinNotifications {
public:
    // These are plain character pointers: compare them with a std::string, as
    // GalleryAccessCheck::Applies does, since == between two pointers compares addresses and not
    // text.
    static constexpr const char* CreateCroissant = "Croissant";
    static constexpr const char* ChangeLanguage = "App.Language";
    static constexpr const char* ResetSequin = "Sequin.Reset";
    // Identifier and text can differ widely, so search scene data for the text "Display.Put" and
    // not for the constant's name.
    static constexpr const char* EditModeSequin = "Display.Put";
    // GalleryAccessCheck tests for exactly this path and the next; a further gallery path would
    // pass by its access question unless added there.
    static constexpr const char* PickfromGalleryFront = "Front.FromGallery";
    static constexpr const char* PickfromGalleryBack = "Back.FromGallery";
    static constexpr const char* CreateSequin = "Create.Sequin";
    static constexpr const char* CreateTempSequin = "Create.TrempSequin";
    static constexpr const char* SetTempFrontColor = "Front.Color";
    static constexpr const char* SetTempBackColor = "Back.Color";
    static constexpr const char* SetTempFrontImage = "Front.Image";
    static constexpr const char* SetTempBackImage = "Back.Image";
    static constexpr const char* SetTempCutout = "Sequin.Cutout";
    static constexpr const char* AddToFavorite = "AddFavorite";
    static constexpr const char* TakeShot = "CreateScreenShot";
    static constexpr const char* ResetOriginalImage = "ResetMat";
    static constexpr const char* DestroyCurrentSequin = "DestroySequin";
    static constexpr const char* ShowBackGround = "TurnOnBackground";
    static constexpr const char* SetTempBackground = "Temp.BG";
    static constexpr const char* SetTempColor = "Temp.Set.Color";
    static constexpr const char* SetTempColorFrontMulti = "Temp.Set.Color.Front.Multi";
    static constexpr const char* SetTempColorBackMulti = "Temp.Set.Color.Back.Multi";
    static constexpr const char* SetTempShapes = "Temp.Set.Shape";
    static constexpr const char* SetTempSprinklesType = "Temp.Set.Sprikles.Type";
    static constexpr const char* SetTempSprinklesMulti = "Temp.Set.Sprikles.Multi";
    static constexpr const char* SetTempSprinklesColor = "Temp.Set.Sprikles.Color";
    static constexpr const char* SetTempSprinklesID = "Temp.Set.Sprikles.ID";
    static constexpr const char* ClickOnSpecificCategory = "Stats.Category.Click";
};
