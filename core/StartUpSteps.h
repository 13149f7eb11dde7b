#pragma once
// The steps of the data root's start-up, first start and update (core/GameDatas.cpp) that
// belong to layers above the data layer. The shell implements it (shell/DataLayerServices.cpp);
// the start-up installs it (shell/InstallServices.cpp). Without it the data root's start-up
// stops before its first step (StartUpFailed).
class StartUpSteps {
public:
    virtual ~StartUpSteps() = default;

    // "SpecialOfferHandler.Init": the special offers read their data.
    virtual void InitSpecialOfferHandler() = 0;
    // "EndScreenPromotionSeqHandler.Init": the end-screen promotion rotation reads its data.
    virtual void InitEndScreenPromotionSeqHandler() = 0;
    // "AssetBundleAPI.Initialise": the asset-bundle service starts (again: nothing new happens).
    virtual void InitialiseAssetBundleAPI() = 0;
    // "TextLocalization.Init": the localisation reads its texts.
    virtual void InitTextLocalization() = 0;
    // Removes the ad helper's banners (no ad helper: nothing happens).
    virtual void DestroyBanners() = 0;
    // The daily rewards count the player as a new user.
    virtual void MarkNewUser() = 0;
    // Deletes the special offers' cached pictures.
    virtual void DeleteAllOfferImagePath() = 0;
};
