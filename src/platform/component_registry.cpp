/*
 * Maps a description's class name to a factory that builds that component on the given parent
 * widget; the table is built once, on first use, and matched by exact name.
 */
#include "component_registry.h"

#include "extctrls.h"

#include <map>

namespace {

template <class T>
std::unique_ptr<TComponent> make(NativeWidget* parent)
{
    return std::make_unique<T>(parent);
}

} // namespace

std::unique_ptr<TComponent> CreateComponent(const String& className, NativeWidget* parent)
{
    static const std::map<String, std::unique_ptr<TComponent> (*)(NativeWidget*)> classes = {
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
    // A name missing from the table, such as TPanel, throws instead of returning null.
    if (found == classes.end()) throw Exception("Unknown component class " + className);
    return found->second(parent);
}
