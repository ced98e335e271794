// Test support for the publisher plugin bridge: the desktop stand-in installed as the plugin (its
// calls recorded), the library's state of a new process, and the preferences in the harness's
// temporary data folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "publisher/helper/DesktopPublisherPlugin.h"
#include "publisher/helper/Plugin.h"
#include "publisher/helper/SDKBaseConfig.h"

namespace kor::testing {

// Installs the stand-in and resets the library; undoes both at the end.
class PluginBridge {
public:
    explicit PluginBridge(SDKHelp::DesktopPublisherPlugin::Mode mode) {
        engine::Preferences::SetStorageFile((engine::Application::PersistentDataPath() / "prefs.json").string());
        auto plugin = std::make_unique<SDKHelp::DesktopPublisherPlugin>();
        plugin->SetMode(mode);
        _plugin = plugin.get();
        SDKHelp::Plugin::SetPlugin(std::move(plugin));
        SDKHelp::SDKBaseConfig::Reset();
    }
    ~PluginBridge() {
        SDKHelp::SDKBaseConfig::Reset();
        SDKHelp::Plugin::SetPlugin(nullptr);
        engine::Settings::ClearOverrides();
        engine::Preferences::SetStorageFile("");
    }
    PluginBridge(const PluginBridge&) = delete;
    PluginBridge& operator=(const PluginBridge&) = delete;

    SDKHelp::DesktopPublisherPlugin& Plugin() { return *_plugin; }
    // "function(arg,arg,...)" of every call, in order.
    std::vector<std::string> CallTexts() const {
        std::vector<std::string> texts;
        for (const auto& call : _plugin->Calls()) {
            std::string text = call.function + "(";
            for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
            texts.push_back(text + ")");
        }
        return texts;
    }

private:
    SDKHelp::DesktopPublisherPlugin* _plugin;  // owned by Plugin
};

}  // namespace kor::testing
