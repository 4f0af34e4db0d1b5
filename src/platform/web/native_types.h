// What the components stand on in the page's back end: elements that the
// page mirrors.
#pragma once

class PageElement;

struct PageSize {
    int width = 0;
    int height = 0;
};

using NativeObject = PageElement;
using NativeWidget = PageElement;
using NativeSize = PageSize;
