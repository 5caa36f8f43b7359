# CMake generated Testfile for 
# Source directory: /work/main/server
# Build directory: /work/main/build/release/server
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
