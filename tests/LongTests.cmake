# Read by ctest after the discovered tests (tests/CMakeLists.txt): the suite's longest tests, by the start of
# their names, with their rough seconds under the sanitizers at -O1 (the plain run keeps the same order).
# ctest starts the costliest tests first, so that on a machine of few cores no long test is left running
# alone at the end of a run; a clean clone has no timings of its own yet (later runs add ctest's).
set(crumbelo_long_tests
  "Children/UnrulyPlay\\." 50
  "Artgen\\.TwoRunsWriteTheSameBytes" 26
  "AssetResidencyTest\\.ALongPlay" 18
  "StationDrawCalls\\." 11
  "Artgen\\.PicturesSharedByBothLanguages" 11
  "AutoPlay\\.EveryOfferLandsOnItsTarget" 11
  "ProgramTest\\.BadInputGetsAClearMessage" 10
  "EndingRatingTest\\.ReplayAsks" 6
  "AdMgrTest\\.WeightsThreeAndOne" 7
  "CutTemplete\\.EveryKindPlaysThrough" 7
  "DrawTestSizes\\." 6
  "MenuObjCutTest\\.(TheScoringKnife|EveryCuttingScene)" 6
  "ConnectMgrTest\\.(EqualOrOlder|Misbehaving|VersionAnswers)" 5
  "EndingPaletteTest\\.DoneRightAfter" 5
  "Recipes/ExpectOnObjects\\." 5
  "EndingButtonsTest\\.APressCancelled" 5
  "MainIdentity\\.(NoUsableAnswer|UnreadableIdentityFiles)" 5
  "CancelledPress\\." 5
  "ScreenFitTest\\.OnATallPhoneScreen" 4
  "PlatingScript\\." 4
  "AutoPlay\\." 4
  "Recipes/LayoutStations\\." 4)
# Each discovered test is an add_test line of a file beside this run's include files.
file(GLOB crumbelo_discovered "${CRUMBELO_TESTS_BINARY_DIR}/*_tests.cmake")
foreach(file IN LISTS crumbelo_discovered)
  file(STRINGS "${file}" lines REGEX "^add_test\\(\\[=\\[")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^add_test\\(\\[=\\[(.*)\\]=\\] .*" "\\1" name "${line}")
    set(pairs ${crumbelo_long_tests})
    while(pairs)
      list(POP_FRONT pairs pattern cost)
      if(name MATCHES "^${pattern}")
        set_tests_properties("${name}" PROPERTIES COST ${cost})
        break()
      endif()
    endwhile()
  endforeach()
endforeach()
