// What the components stand on in the page's back end: elements that the
// page mirrors.
#pragma once

class PageElement;

using NativeObject = PageElement;
using NativeWidget = PageElement;
