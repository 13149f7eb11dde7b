#pragma once
// The rows of the remote-configuration intake (core/RemoteIntake.cpp) whose values go into
// layers above the data layer, and the promotions' own intake that runs before the rows.
// The shell implements it (shell/DataLayerServices.cpp); the start-up installs it
// (shell/InstallServices.cpp). Each row reads its key through remote_intake's guarded
// reads and throws remote_intake::BadValue for a present value of the wrong form (the
// intake logs and skips it).
class OwnedRemoteRows {
public:
    virtual ~OwnedRemoteRows() = default;

    // The promotions' own intake (offers, rotations), before the first row.
    virtual void BeforeRows() = 0;
    // "localization_text_key": a JSON object of texts that replaces the shipped ones by key.
    virtual void LocalizationTextKey() = 0;
    // "asset_bundle_url": the bundle address, https only (one named on the command line stays).
    virtual void AssetBundleUrl() = 0;
    // "remote_iap_pack_data": the store packs' remote data.
    virtual void RemoteIapPackData() = 0;
};
