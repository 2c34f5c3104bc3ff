// The interface file "NewCustomSearchBar": a rounded dark field with a search icon at its right end,
// and a mint "cancel" button waiting beyond the container's right edge. The bar places the container
// and the button itself.

#include "core/CustomColor.h"
#include "core/NewCustomSearchBar.h"

#include "platform/ui/Nib.h"

namespace {

// The views are laid out at these sizes; the autoresizing masks then adapt the field, its
// background and the icon when their container changes width.
constexpr double Width = 304;
constexpr double Height = 40;
constexpr double CancelWidth = 72;
constexpr double IconSide = 20;

// Builds the whole view tree first and hands it to the owner last, so the bar's setters receive
// views that already have their frames and styles.
std::vector<std::shared_ptr<ui::View>> build(ui::Responder* owner)
{
    auto container = std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height});
    // Without clipping the cancel button would show, since its frame starts at x = 304, exactly
    // the container's right edge.
    container->setClipsToBounds(true);

    auto fieldContainer = container->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, Width, Height}));
    auto background = fieldContainer->addSubview(std::make_shared<ui::ImageView>(ui::Rect{0, 0, Width, Height}));
    // The 8-point caps keep the corners unstretched; when the picture is missing the field simply
    // has no background.
    if (auto image = ui::Image::imageNamed("searchFieldBackground"))
        background->setImage(image->resizableImageWithCapInsets({8, 8, 8, 8}));
    background->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    auto field = fieldContainer->addSubview(
        std::make_shared<ui::TextField>(ui::Rect{10, 0, Width - 10 - IconSide - 12, Height}));
    field->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    field->setFont(ui::Font::fontWithName("Ardane-Regular", 15));
    field->setTextColor(ui::Color::whiteColor());
    field->setPlaceholderColor(ui::Color::rgb255(140, 140, 140));
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setReturnKeyType(ui::ReturnKeyType::Search);
    field->setAutocorrectionType(ui::AutocorrectionType::No);

    auto icon = fieldContainer->addSubview(std::make_shared<ui::ImageView>(
        ui::Rect{Width - IconSide - 10, (Height - IconSide) / 2, IconSide, IconSide}));
    icon->setImage(ui::Image::imageNamed("searchIcon"));
    // Only the left margin gives way, so the icon stays 10 points from the right edge as the
    // field's container widens.
    icon->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);

    auto cancel = container->addSubview(std::make_shared<ui::Button>(ui::Rect{Width, 0, CancelWidth, Height}));
    cancel->titleLabel()->setFont(ui::Font::fontWithName("Ardane-Light", 15));
    cancel->setTitleColor(CustomColor::mintColor(), ui::ControlStateNormal);
    cancel->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);

    // For an owner of another class the views are still built and returned, but nothing is
    // connected.
    if (auto* bar = dynamic_cast<NewCustomSearchBar*>(owner)) {
        bar->setContainerView(container);
        bar->setTextFieldContainerView(fieldContainer);
        bar->setTextField(field);
        bar->setCancelButton(cancel);
        bar->setRightIconImageView(icon);
        // The action holds the bar as a bare pointer and does not keep it alive.
        cancel->addTarget(bar, [bar](ui::Control&) { bar->cancelTouched(); }, ui::ControlEventTouchUpInside);
    }
    return {container};
}

} // namespace

void registerNewCustomSearchBarNib()
{
    if (!ui::Nib::exists("NewCustomSearchBar"))
        ui::Nib::registerBuilder("NewCustomSearchBar", build);
}
