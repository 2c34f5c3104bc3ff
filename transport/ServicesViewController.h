#pragma once
// The older phone list of services (one row per firm with its phone number); its rows come in a
// later version, so it keeps the rows it is given and shows its title, a way back and an
// information button that callers may show. Main thread only; make it with std::make_shared.

#include "core/PendingScreen.h"
#include "core/TitleLabel.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"

#include <memory>
#include <string>

class ServicesViewController : public PendingScreen {
public:
    explicit ServicesViewController(std::string nibName);

    void loadView() override;

    // The title label (the view is loaded on first use).
    std::shared_ptr<TitleLabel> labelTitle();
    // Hidden until a caller shows it (the view is loaded on first use).
    std::shared_ptr<ui::Button> infoButton();

    // Rows: dictionaries of "type", "title" and "phone".
    void setData(foundation::Array data) { mData = std::move(data); }
    const foundation::Array& data() const { return mData; }

private:
    foundation::Array mData;
    std::shared_ptr<ui::Button> mInfoButton;
};
