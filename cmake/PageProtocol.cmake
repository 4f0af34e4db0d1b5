# The page's protocol between the program's worker and the page is written
# once, in web/page_protocol.json; from it come page_protocol.h for the C++
# side and page_protocol.js for the page, so that neither can name a message
# or a field the other does not know.
set(page_protocol_json ${PROJECT_SOURCE_DIR}/web/page_protocol.json)
set(page_protocol_dir ${CMAKE_BINARY_DIR}/page_protocol)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_protocol_json})
file(READ ${page_protocol_json} page_protocol)

# A group of shapes ({text, numbers, acts}) as an enum and a table in its order.
function(page_protocol_shapes out group type)
  string(JSON count LENGTH "${page_protocol}" ${group})
  math(EXPR last "${count} - 1")
  set(enumerators "")
  set(shapes "")
  foreach(i RANGE ${last})
    string(JSON name MEMBER "${page_protocol}" ${group} ${i})
    string(JSON numbers ERROR_VARIABLE none LENGTH "${page_protocol}" ${group} ${name} numbers)
    if(none)
      set(numbers 0)
    endif()
    string(JSON text ERROR_VARIABLE none GET "${page_protocol}" ${group} ${name} text)
    set(hasText true)
    if(none)
      set(hasText false)
    endif()
    string(JSON acts ERROR_VARIABLE none GET "${page_protocol}" ${group} ${name} acts)
    if(none OR NOT acts)
      set(acts false)
    else()
      set(acts true)
    endif()
    string(SUBSTRING ${name} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${name} 1 -1 rest)
    string(APPEND enumerators "${first}${rest}, ")
    string(APPEND shapes "    {\"${name}\", ${numbers}, ${hasText}, ${acts}},\n")
  endforeach()
  set(${out} "enum class ${type} { ${enumerators}};\ninline constexpr std::array<Shape, ${count}> k${type}Shapes{{\n${shapes}}};\n" PARENT_SCOPE)
endfunction()

page_protocol_shapes(to_page toPage ToPage)
page_protocol_shapes(from_page fromPage FromPage)
page_protocol_shapes(bench_lines benchLines BenchLine)
page_protocol_shapes(diagram_lines diagramLines DiagramLine)
string(JSON request_count LENGTH "${page_protocol}" benchRequests)
math(EXPR last_request "${request_count} - 1")
set(bench_requests "")
foreach(i RANGE ${last_request})
  string(JSON name GET "${page_protocol}" benchRequests ${i})
  string(SUBSTRING ${name} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${name} 1 -1 rest)
  string(APPEND bench_requests "${first}${rest}, ")
endforeach()

file(GENERATE OUTPUT ${page_protocol_dir}/page_protocol.h CONTENT "\
// Made by CMake from web/page_protocol.json, which says what each message means.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pageprotocol {

// A message's name and what it carries: how many numbers, whether a text,
// whether it acts on the window (dropped while a box is open).
struct Shape {
    std::string_view name;
    int numbers;
    bool text;
    bool acts;
};

${to_page}
${from_page}
${bench_lines}
${diagram_lines}
// Numbered in the table's order, which the page's side uses too.
enum class BenchRequest { ${bench_requests}};

template <typename Kind, std::size_t count>
constexpr const Shape& shapeOf(const std::array<Shape, count>& shapes, Kind kind)
{
    return shapes[static_cast<std::size_t>(kind)];
}

constexpr const Shape& shapeOf(ToPage operation)
{
    return shapeOf(kToPageShapes, operation);
}

constexpr const Shape& shapeOf(FromPage event)
{
    return shapeOf(kFromPageShapes, event);
}

constexpr const Shape& shapeOf(BenchLine line)
{
    return shapeOf(kBenchLineShapes, line);
}

constexpr const Shape& shapeOf(DiagramLine line)
{
    return shapeOf(kDiagramLineShapes, line);
}

// A line as the page reads it: its name, its numbers, its text last. Built
// without a stream: the bench's lines are made between two ticks.
template <auto kind, typename... Numbers>
std::string lineOf(std::string_view text, Numbers... numbers)
{
    static_assert(sizeof...(Numbers) == shapeOf(kind).numbers, \"the numbers that page_protocol.json names\");
    std::string line(shapeOf(kind).name);
    ((line += ' ', line += std::to_string(+numbers)), ...);
    line += ' ';
    line += text;
    return line;
}

} // namespace pageprotocol
")

# For the page's folder (web/CMakeLists.txt).
set(page_protocol_js "\
// Made by CMake from web/page_protocol.json, which says what each message means.
const pageProtocol = ${page_protocol};
")

add_library(page_protocol INTERFACE)
target_include_directories(page_protocol INTERFACE ${page_protocol_dir})
