#pragma once
// Two texts side by side in two colours (white, then the palette's purple), touching and centred as
// a pair; the second is tappable and reported to the delegate. Its labels and button come from the
// interface file "BicolorTextView", which sets fonts, heights and vertical places; this view sets
// only the horizontal layout and the colours. Main thread only.

#include "core/BicolorTextViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

class BicolorTextView : public ui::View {
public:
    // Made in code the view has no interface file: it logs and stays empty.
    explicit BicolorTextView(ui::Rect frame = {});
    // As an interface file makes it: loads "BicolorTextView" and lays out its labels.
    static std::shared_ptr<BicolorTextView> fromInterfaceFile(ui::Rect frame);

    const std::string& firtsText() const { return m_firtsText; }
    void setFirtsText(std::string text);
    const std::string& secondText() const { return m_secondText; }
    void setSecondText(std::string text);

    const ui::Color& firstTetxColor() const { return m_firstTetxColor; }
    const ui::Color& secondTetxColor() const { return m_secondTetxColor; }
    int bicolorType() const { return m_bicolorType; }
    void setBicolorType(int type) { m_bicolorType = type; }

    // Not owned; whoever sets it clears it before going away.
    BicolorTextViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(BicolorTextViewDelegate* delegate) { m_delegate = delegate; }

    void secondLabelButtonAction();

    // Outlets, connected by the interface file.
    const std::shared_ptr<ui::View>& subview() const { return m_subview; }
    void setSubview(std::shared_ptr<ui::View> view) { m_subview = std::move(view); }
    const std::shared_ptr<ui::Label>& firstLabel() const { return m_firstLabel; }
    void setFirstLabel(std::shared_ptr<ui::Label> label) { m_firstLabel = std::move(label); }
    const std::shared_ptr<ui::Label>& secondLabel() const { return m_secondLabel; }
    void setSecondLabel(std::shared_ptr<ui::Label> label) { m_secondLabel = std::move(label); }
    const std::shared_ptr<ui::Button>& secondLabelButton() const { return m_secondLabelButton; }
    void setSecondLabelButton(std::shared_ptr<ui::Button> button) { m_secondLabelButton = std::move(button); }

private:
    struct FromInterfaceFile {};
    BicolorTextView(ui::Rect frame, FromInterfaceFile);
    void updateLabels();

    std::shared_ptr<ui::View> m_subview;
    std::shared_ptr<ui::Label> m_firstLabel;
    std::shared_ptr<ui::Label> m_secondLabel;
    std::shared_ptr<ui::Button> m_secondLabelButton;
    std::string m_firtsText;
    std::string m_secondText;
    ui::Color m_firstTetxColor;
    ui::Color m_secondTetxColor;
    int m_bicolorType = 0;
    BicolorTextViewDelegate* m_delegate = nullptr;
};

// The builder of the interface file "BicolorTextView" (see BicolorTextViewNib.cpp).
void registerBicolorTextViewNib();
