# Writes the page of the web edition: one HTML file with the program's script (the WebAssembly
# inside it), the style and the fonts inline, so that it opens from a file and fetches nothing.
#   TEMPLATE: the page   STYLE: the style sheet   SCRIPT: the program's script
#   LOADER: the script that compiles the program's WebAssembly   WASM: that WebAssembly
#   GZIP: gzip, which compresses it
#   FONTS: the fonts (WOFF2) the style names by file name, separated by '|'   ICON: the page's icon (PNG)
#   OUT: the page to write   LIMIT: its largest size in bytes
function(base64 file out)
    execute_process(COMMAND base64 -w0 ${file} OUTPUT_VARIABLE encoded RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "base64 of ${file} failed")
    endif()
    set(${out} "${encoded}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" FONTS "${FONTS}")
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
foreach(font IN LISTS FONTS)
    get_filename_component(name ${font} NAME_WE)
    base64(${font} encoded)
    string(REPLACE "/*FONT:${name}*/" "${encoded}" style "${style}")
endforeach()
if(style MATCHES "/\\*FONT:")
    message(FATAL_ERROR "The style names a font that was not given")
endif()
base64(${ICON} icon)
# The WebAssembly, gzip-compressed (the loader unpacks it with the browser's DecompressionStream):
# less for the browser to read and decode than the bare module in base64.
execute_process(COMMAND ${GZIP} -9 -n -c ${WASM} OUTPUT_FILE ${OUT}.wasm.gz RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip of ${WASM} failed")
endif()
base64(${OUT}.wasm.gz wasm)
file(REMOVE ${OUT}.wasm.gz)
file(READ ${LOADER} loader)
string(REPLACE "/*WASM*/" "${wasm}" loader "${loader}")
file(READ ${SCRIPT} script)
# Nothing in the script may end the element it stands in.
string(REPLACE "</script" "<\\/script" script "${script}")

string(REPLACE "/*ICON*/" "${icon}" page "${page}")
string(REPLACE "/*LOADER*/" "${loader}" page "${page}")
string(REPLACE "/*STYLE*/" "${style}" page "${page}")
string(REPLACE "/*SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUT} "${page}")

file(SIZE ${OUT} size)
if(size GREATER LIMIT)
    message(FATAL_ERROR "${OUT} has ${size} bytes, more than ${LIMIT}")
endif()
message(STATUS "${OUT}: ${size} bytes")
