// Spacing a label lays out, so centring, wrapping, best fit, the character boxes and links all
// follow it: LetterSpacing in hundredths of the font size (useRichText: the text's tags are
// tags and take no room; off, every tag letter is spaced as a character would be),
// CharacterSpacing in units, and CircleText, which bends every line along a circle of `radius`
// with the advances scaled by spaceCoff. Each gives the label back its own spacing when disabled.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class Label;

class LabelSetting : public Component {
public:
    // Applies the settings again after a change.
    void Refresh() { if (IsActiveAndEnabled()) Apply(true); }

protected:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }
    virtual void Apply(bool on) = 0;
    Label* TargetLabel() const;
};

class LetterSpacing : public LabelSetting {
public:
    bool useRichText = true;
    float m_spacing = 0.f;
    std::string_view TypeName() const override { return "LetterSpacing"; }

protected:
    void Apply(bool on) override;
};

class CharacterSpacing : public LabelSetting {
public:
    float m_Offset = 0.f;
    std::string_view TypeName() const override { return "CharacterSpacing"; }

protected:
    void Apply(bool on) override;
};

class CircleText : public LabelSetting {
public:
    int radius = 200;
    float spaceCoff = 1.f;
    std::string_view TypeName() const override { return "CircleText"; }

protected:
    void Apply(bool on) override;
};

} // namespace brindle
