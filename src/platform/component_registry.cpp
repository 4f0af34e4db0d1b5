#include "component_registry.h"

#include "extctrls.h"

#include <QWidget>

#include <map>

namespace {

template <class T>
std::unique_ptr<TComponent> make(QWidget* parent)
{
    return std::make_unique<T>(parent);
}

} // namespace

std::unique_ptr<TComponent> CreateComponent(const String& className, QWidget* parent)
{
    static const std::map<String, std::unique_ptr<TComponent> (*)(QWidget*)> classes = {
        {"TBitBtn", make<TBitBtn>},
        {"TButton", make<TButton>},
        {"TCheckBox", make<TCheckBox>},
        {"TComboBox", make<TComboBox>},
        {"TEdit", make<TEdit>},
        {"TLabel", make<TLabel>},
        {"TRadioButton", make<TRadioButton>},
        {"TRadioGroup", make<TRadioGroup>},
        {"TStatusBar", make<TStatusBar>},
        {"TTimer", make<TTimer>},
    };
    auto found = classes.find(className);
    if (found == classes.end()) throw Exception("Unknown component class " + className);
    return found->second(parent);
}
