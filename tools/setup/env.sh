# Environment shared by ./play and ./check; sourced, not run.

# The game and its local server keep their data under the XDG data folder.
export XDG_DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"

# Headless runs draw offscreen with Mesa's software rasteriser. Its vector width is pinned,
# because llvmpipe otherwise picks it from the processor and golden images differ by machine.
brindle_headless() {
  export SDL_VIDEODRIVER=offscreen
  export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NATIVE_VECTOR_WIDTH=128 LP_NUM_THREADS=2
  export ALSOFT_DRIVERS=null
}
