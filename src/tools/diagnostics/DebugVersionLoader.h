#pragma once

#include "engine/scene/Component.h"

// Shows on its label which build this is: the version text and, when the build knew it, the commit.
class DebugVersionLoader : public Component {
    REFLECTED(DebugVersionLoader);

    static constexpr const char* BuildVersionTxtPathResources = "versionText.txt";
    static constexpr const char* CommitFilePathResources = "commitHash.txt";

private:
    void Start() override;
};
