#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

class SceneObject;
class Text;

// Which of the amounts written in the world cover each other on the screen, frame after frame: an amount is a readable
// text that starts with a digit or "+".
class CoveredAmounts {
public:
    // Looks at the amounts below `root` as this frame draws them.
    void Look(const SceneObject& root);
    // Each pair that stayed in touch for longer than two frames in a row, as "path "text" under path "text"".
    const std::set<std::string>& Lasting() const { return _lasting; }
    // Of the amounts on the screen in all the frames looked at, summed over the frames: those written, and those that
    // could be read, not faded out.
    int Written() const { return _written; }
    int Readable() const { return _readable; }

private:
    std::map<std::pair<const Text*, const Text*>, int> _touching;
    std::set<std::string> _lasting;
    int _written = 0;
    int _readable = 0;
};
