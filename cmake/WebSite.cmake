# The page: the game linked for the browser as bramblewick.js/.wasm, with everything it reads at
# start packed into bramblewick.data, which the page's file system holds before main() runs:
#   /assets      the shipped records, texts and settings (assets/ of the source tree)
#   /assets-gen  the generated art and sound, made by a native build (BW_WEB_GENERATED_DIR)
#   /fonts       DejaVu Sans from Debian's fonts-dejavu-core
# scripts/build-web sets BW_WEB_GENERATED_DIR and copies the outputs and web/index.html into the site.
set(BW_WEB_GENERATED_DIR "" CACHE PATH "assets-gen/ of a native build, packed into the page")
set(BW_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "where DejaVuSans.ttf is")
if(NOT EXISTS "${BW_WEB_GENERATED_DIR}/manifest.json" OR NOT EXISTS "${BW_WEB_GENERATED_DIR}/Audio/manifest.json")
  message(FATAL_ERROR "The page needs the generated art and sound of a native build: BW_WEB_GENERATED_DIR "
                      "(now '${BW_WEB_GENERATED_DIR}') names its assets-gen/ (scripts/build-web makes one)")
endif()
if(NOT EXISTS "${BW_WEB_FONT_DIR}/DejaVuSans.ttf")
  message(FATAL_ERROR "No DejaVuSans.ttf in ${BW_WEB_FONT_DIR} (Debian's fonts-dejavu-core)")
endif()

# BrowserBench.cpp: the measurement of the game-scene update that ?bench=update runs instead of the game.
add_executable(bramblewick BrowserMain.cpp BrowserBench.cpp)
target_link_libraries(bramblewick PRIVATE bw_app bw_warnings)
set_target_properties(bramblewick PROPERTIES SUFFIX ".js")
target_link_options(bramblewick PRIVATE
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=134217728
  # The page's index.html names the canvas and loads bramblewick.js itself.
  -sEXPORTED_RUNTIME_METHODS=FS
  # A job that waits for the network is put aside while the page goes on (platform/web/PageJobs.h);
  # the stack it leaves holds the locals of the whole chain of calls that waits.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  # The player's folder lives in IndexedDB.
  -lidbfs.js
  # The JavaScript helpers SDL2's audio needs (platform/web/sdl2-helpers.js).
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/sdl2-helpers.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=bw_sdl2_helpers
  # The device pixel ratio SDL2 sizes the canvas with, capped to what the GPU can draw (screen.js).
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/screen.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BW_WEB_GENERATED_DIR}@/assets-gen"
  # The contact sheets are previews of the art for people, not read by the game.
  "SHELL:--exclude-file */contact_*.png"
  "SHELL:--preload-file ${BW_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf")
# The packed files are inputs of the link: a changed asset makes a new data file.
file(GLOB_RECURSE BW_WEB_PACKED CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/* ${BW_WEB_GENERATED_DIR}/*)
set_property(TARGET bramblewick APPEND PROPERTY LINK_DEPENDS ${BW_WEB_PACKED} ${PROJECT_SOURCE_DIR}/platform/web/sdl2-helpers.js
             ${PROJECT_SOURCE_DIR}/platform/web/screen.js)
