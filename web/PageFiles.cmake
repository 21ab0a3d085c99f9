# Writes the page as it is served, from its parts: the files that change with
# each version (the core, the page's script and its style sheet) under names
# that carry a digest of their contents, index.html naming them, and the
# service worker that keeps exactly this set. A browser, proxy
# or cache that still holds an older file holds it under the older name, so
# the files of two versions can never be mixed: whatever the host's cache
# rules, a page gets the core its own script was built with.
# The worker and the page also check what they get against the digests known
# here: a host, a proxy or an upload in progress may answer with a file of
# another version, with its own fallback page, or with a file cut short.
# Variables: PARTS_DIR, PAGE_DIR, WORKER_TEMPLATE.

# name.DIGEST.extension for the file's contents.
function(digest_name path stem extension result)
    file(SHA256 ${path} digest)
    string(SUBSTRING ${digest} 0 16 digest)
    set(${result} ${stem}.${digest}.${extension} PARENT_SCOPE)
endfunction()

# The file's SHA-256 as Subresource Integrity writes it: sha256-BASE64.
function(integrity_of path result)
    file(SHA256 ${path} hex)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(base64 "")
    # 32 bytes: ten groups of three, then two bytes and one '='.
    foreach(at RANGE 0 60 6)
        string(SUBSTRING ${hex} ${at} 6 group)
        string(LENGTH ${group} digits)
        if(digits EQUAL 4)
            string(APPEND group "00")
        endif()
        math(EXPR bits "0x${group}")
        foreach(shift 18 12 6 0)
            if(digits EQUAL 4 AND shift EQUAL 0)
                break()
            endif()
            math(EXPR index "(${bits} >> ${shift}) & 63")
            string(SUBSTRING ${alphabet} ${index} 1 character)
            string(APPEND base64 ${character})
        endforeach()
    endforeach()
    set(${result} "sha256-${base64}=" PARENT_SCOPE)
endfunction()

# One placeholder, which must be there exactly as written.
function(replace_once variable placeholder value what)
    string(FIND "${${variable}}" "${placeholder}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "PageFiles: ${what} has no ${placeholder}")
    endif()
    string(REPLACE "${placeholder}" "${value}" replaced "${${variable}}")
    set(${variable} "${replaced}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PAGE_DIR})
file(MAKE_DIRECTORY ${PAGE_DIR})

digest_name(${PARTS_DIR}/tarvex.wasm tarvex wasm core_name)
file(COPY_FILE ${PARTS_DIR}/tarvex.wasm ${PAGE_DIR}/${core_name})

digest_name(${PARTS_DIR}/page.js page js script_name)
file(COPY_FILE ${PARTS_DIR}/page.js ${PAGE_DIR}/${script_name})
digest_name(${PARTS_DIR}/tarvex.css tarvex css style_name)
file(COPY_FILE ${PARTS_DIR}/tarvex.css ${PAGE_DIR}/${style_name})

file(READ ${PARTS_DIR}/index.html page)
replace_once(page "@STYLE_SHEET@" ${style_name} index.html)
replace_once(page "@PAGE_SCRIPT@" ${script_name} index.html)
replace_once(page "@CORE@" ${core_name} index.html)
integrity_of(${PAGE_DIR}/${core_name} core_integrity)
replace_once(page "@CORE_INTEGRITY@" ${core_integrity} index.html)
file(WRITE ${PAGE_DIR}/index.html "${page}")

foreach(file favicon.ico icon-192.png icon-512.png manifest.webmanifest)
    file(COPY_FILE ${PARTS_DIR}/${file} ${PAGE_DIR}/${file})
endforeach()

# The worker keeps every file of this version, each with its digest, in a
# cache named by a digest of them all. index.html is kept by what it names
# rather than by its digest, since hosts add their own snippets to it, and
# the folder itself is index.html. Files whose names carry their digest are
# marked: they cannot change, so the browser's HTTP cache may give them.
file(GLOB files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(SORT files)
set(digest_named ${core_name} ${script_name} ${style_name})
set(contents "")
set(list "")
foreach(file IN LISTS files)
    file(SHA256 ${PAGE_DIR}/${file} digest)
    string(APPEND contents "${file} ${digest}\n")
    if(file STREQUAL "index.html")
        continue()
    endif()
    if(list)
        string(APPEND list ",\n  ")
    endif()
    list(FIND digest_named ${file} named)
    if(named GREATER -1)
        string(APPEND list "['./${file}', '${digest}', true]")
    else()
        string(APPEND list "['./${file}', '${digest}', false]")
    endif()
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "${list}")
set(PAGE_NAMES "'${style_name}', '${script_name}', '${core_name}'")
configure_file(${WORKER_TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
