#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "framework/events/GameEvent.h"
#include "rewards/wheel/IWheelOfFortune.h"
#include "rewards/wheel/WheelOfFortuneConfig.h"

class ParticleSystem;
class Text;
class WarpText;

// How much a label bends: longer texts bend more, so that they follow the rim.
struct WarpTextSetting {
    REFLECTED_RECORD(WarpTextSetting);

    void ApplyWarping(std::string_view text) const;
    // From the shortest to the longest text, 0 to 1.
    float Share(std::string_view text) const;

    Ref<WarpText> warpText;
    float minScale = 0;
    float maxScale = 1;
    int minCharacterAmount = 4;
    int maxCharacterAmount = 12;
};

// One slice of a wheel: its prize, its look by rank, and its chance.
class WheelOfFortuneRewardField : public Component {
    REFLECTED(WheelOfFortuneRewardField);

    void SetRewardFieldData(const WheelFieldData& fieldData);

    WheelFieldType FieldType() const { return _fieldType; }
    const WheelRewardData& RewardData() const { return _rewardData; }
    int ChanceToPick() const { return _chanceToPick; }

    // "15m" for a time warp, else the amount.
    static std::string GetRewardAmountText(const WheelRewardData& reward);

    // Turns the texts by that many degrees against the field, so that they stand upright on the screen.
    void SetLabelsAngle(float degrees);
    // The winner lights up before its prize is shown, and goes dark when the next spin starts.
    void SetLit(bool lit);

private:
    void SetTexts();

    WheelFieldType _fieldType{};
    WheelRewardData _rewardData;
    int _chanceToPick = 0;
    const WheelOfFortuneConfig::RewardConfig* _rewardConfig = nullptr;

    Ref<Text> _rewardNameText;
    Ref<Text> _rewardAmountText;
    Ref<Text> _piggyAmountText;
    std::string _piggyNameKey = "piggybank_field";
    WarpTextSetting _rewardNameWarpSetting;
    WarpTextSetting _piggyAmountWarpSetting;
    // The prize's model, or else its icon.
    Ref<SceneObject> _modelHolder;
    Ref<SceneObject> _iconHolder;
    Ref<SceneObject> _segmentHolder;
    Ref<ParticleSystem> _particles;
    Ref<SceneObject> _labels;
    Ref<SceneObject> _winLight;
    Subscription _languageChanges;
};

// One of the two wheels. It lays out its fields, draws the winner by weight, turns to it, and says so by events; the
// wheel system pays. The field at index i sits at -i steps, so turning the pivot to +i steps brings it to the pointer.
class WheelOfFortune : public Component, public IWheelOfFortune {
    REFLECTED(WheelOfFortune);

    struct WheelSpinStart : GameEvent {
        WheelType wheelType{};
    };
    struct WheelSpinEnd : GameEvent {
        WheelType wheelType{};
        WheelRewardData rewardData;
        WheelFieldType fieldType{};
    };

    WheelType Type() const { return _wheelType; }
    void SpawnFields(const std::vector<WheelFieldData>& fieldDatas) override;
    void SpinWheel() override;
    void SetActive(bool active);

    const std::vector<Ref<WheelOfFortuneRewardField>>& RewardFields() const { return _rewardFields; }
    int TotalWeights() const { return _totalWeights; }
    int RandomField() const { return _randomField; }
    float AngleBetweenFields() const { return _angleBetweenFields; }
    // The field that a draw of r, from 1 to the total, picks.
    int FieldForDraw(int r) const;
    void CalculateWeights();

private:
    void Awake() override;
    void OnDestroy() override;
    int GetRandomField() const;
    bool Counts(const WheelOfFortuneRewardField& field) const;
    void Animate(float target);
    void FinishSpin();
    // A tick each time a border passes the pointer, so the clicks slow down with the wheel.
    void FollowPointer();
    void KeepLabelsUpright();

    WheelType _wheelType{};
    Ref<SceneObject> _segmentsPivot;
    Template<WheelOfFortuneRewardField> _fieldPrefab;
    Template<WheelOfFortuneRewardField> _fieldPrefabPiggy;
    Template<WheelOfFortuneRewardField> _fieldPrefabVipSpin;
    // Flicks at every tick.
    Ref<SceneObject> _pointer;
    std::string _tickSound = "wheel_tick";
    // A small pull the other way before it lets go, in degrees.
    float _windUpAngle = 0;

    float _angleBetweenFields = 0;
    int _totalWeights = 0;
    int _randomField = 0;
    std::vector<Ref<WheelOfFortuneRewardField>> _rewardFields;
    int _lastTick = 0;
    Subscription _ticking;
    DisposableGroup _disposables;
};
