#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/mesh/MeshBuilder.h"

class TypeRegistry;

// The elements that models are written in; see docs/rendering.md. They live until their mesh and its coarse version are
// built.
namespace Pieces {

// What a piece inherits from those around it.
struct Setting {
    Matrix placement{1};
    int part = 0;
    Coat coat;
    // Copies take these in turn.
    std::vector<Color> colors{Color{}};
    std::vector<Color> pulses;
    float phaseStep = 0;
    bool smooth = false;
    // The sum of the copy numbers of all the rows and rings it is in.
    int copy = 0;
    bool mirrored = false;
    // When the model is built coarse: pixels per unit of its space where its coarse version shows first.
    float pixelsPerUnit = 0;
};

// Anything in a model. It has a place and a coat, and may stand for a row, a ring or a mirrored pair of itself.
class Piece : public Object {
    REFLECTED(Piece);

    void AddTo(MeshBuilder& builder, Setting outer) const;

protected:
    // Adds one copy.
    virtual void Build(MeshBuilder& builder, const Setting& setting) const = 0;
    // Placed by its underside instead of its middle.
    bool Stands() const { return _on.has_value(); }
    bool IsTilted() const { return _turn.x != 0 || _turn.z != 0; }

    std::optional<Finish> _finish;
    std::vector<Color> _colors;

private:
    void Inherit(Setting& setting) const;
    void AddCopies(MeshBuilder& builder, const Setting& outer) const;

    Vector3 _at;
    std::optional<Vector3> _on;
    Vector3 _turn;
    Vector3 _scale{1};

    int _count = 1;
    Vector3 _step;
    float _around = 0;
    std::optional<Across> _mirror;

    std::optional<Paint> _paint;
    std::optional<Color> _to;
    std::optional<Across> _along;
    std::vector<Color> _pulses;
    std::optional<float> _rate;
    float _phase = 0;
    std::optional<float> _phaseStep;
    std::optional<Across> _fill;
    std::optional<bool> _smooth;
};

using List = std::vector<std::shared_ptr<Piece>>;

// Pieces that share a place and a coat.
class Group : public Piece {
    REFLECTED(Group);

protected:
    void Build(MeshBuilder& builder, const Setting& setting) const override;

private:
    List _pieces;
};

// The top of a model file; included in another model it is a plain group.
class Model : public Group {
    REFLECTED(Model);
};

// With a coarse version where what would not show at Mesh::CoarseScale adds up to enough. Throws DataError.
std::shared_ptr<Mesh> Assemble(const List& pieces);

void RegisterTypes(TypeRegistry& types);
void RegisterSolids(TypeRegistry& types);

}  // namespace Pieces
