/*
 * At start, joins two optional content files into one label text, such as "1.4 [ab12]", and then
 * moves its node last among its siblings.
 */
#include "tools/diagnostics/DebugVersionLoader.h"

#include "engine/core/Content.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

DESCRIBE(DebugVersionLoader) { type.Base<Component>(); }

void DebugVersionLoader::Start() {
    const Ref<Text> label = Node().GetComponent<Text>();
    if (label && Content::Exists(BuildVersionTxtPathResources)) {
        std::string text = Content::Read(BuildVersionTxtPathResources);
        if (Content::Exists(CommitFilePathResources)) {
            std::string hash = Content::Read(CommitFilePathResources);
            // A line break at the file's end would otherwise push the closing bracket onto a
            // second line.
            std::erase(hash, '\n');
            text += " [" + hash + "]";
        }
        label->SetText(text);
    }
    if (Node().Parent()) Node().SetAsLastSibling();
}
