// POSITION: an opaque place in a list or map, null past the last element.
#pragma once

struct TkPositionTag;
typedef TkPositionTag *POSITION;
