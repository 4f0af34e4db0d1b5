// What the components stand on in the page's back end: elements that the
// page mirrors.
#pragma once

class TPageElement;

struct TPageSize {
    int width = 0;
    int height = 0;
};

using TNativeObject = TPageElement;
using TNativeWidget = TPageElement;
using TNativeSize = TPageSize;
