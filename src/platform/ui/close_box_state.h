#pragma once

// A window whose close box is greyed for more than its own state says (the
// main window's, while the editor screen in it is greyed): a close request
// given then goes nowhere, also when it is handed over later.

namespace kdm {

class CloseBoxState {
public:
    virtual bool CloseBoxGreyed() const = 0;

protected:
    ~CloseBoxState() = default;
};

} // namespace kdm
