#pragma once
// The content pack list: bundles shipped in the package, bundles only on the content
// server, and bundles this build replaces.
#include <algorithm>
#include <string>
#include <vector>

struct AssetPackListClass {
    std::string AssetPath;
    std::vector<std::string> list_to_stream;
    std::vector<std::string> list_to_download;
    std::vector<std::string> list_to_update;
    bool ContainsInLocal(const std::string& key) const { return Has(list_to_stream, key); }
    bool ContainsInRemote(const std::string& key) const { return Has(list_to_download, key); }
    bool ContainsInAny(const std::string& key) const { return ContainsInLocal(key) || ContainsInRemote(key); }

private:
    static bool Has(const std::vector<std::string>& list, const std::string& key) {
        return std::find(list.begin(), list.end(), key) != list.end();
    }
};
