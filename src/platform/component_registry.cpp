#include "component_registry.h"

#include "extctrls.h"

#include <map>

namespace {

template <class T>
std::unique_ptr<TComponent> Make(TNativeWidget* parent)
{
    return std::make_unique<T>(parent);
}

} // namespace

std::unique_ptr<TComponent> CreateComponent(const String& className, TNativeWidget* parent)
{
    static const std::map<String, std::unique_ptr<TComponent> (*)(TNativeWidget*)> classes = {
        {"TBitBtn", Make<TBitBtn>},
        {"TButton", Make<TButton>},
        {"TCheckBox", Make<TCheckBox>},
        {"TComboBox", Make<TComboBox>},
        {"TEdit", Make<TEdit>},
        {"TLabel", Make<TLabel>},
        {"TRadioButton", Make<TRadioButton>},
        {"TRadioGroup", Make<TRadioGroup>},
        {"TStatusBar", Make<TStatusBar>},
        {"TTimer", Make<TTimer>},
    };
    auto found = classes.find(className);
    if (found == classes.end()) throw Exception("Unknown component class " + className);
    return found->second(parent);
}
