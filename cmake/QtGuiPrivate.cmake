# Qt's private Gui interface, which the window fit and the tests' input
# queued as a display server delivers it use. Up to Qt 6.8 its target comes
# with Gui; 6.9 moved it into a package of its own, which Gui still loads;
# from 6.10 only a request for the GuiPrivate component loads it. Its headers
# are a package of their own on Debian (qt6-base-private-dev), whose absence
# leaves the target pointing at folders that do not exist. Where it is
# missing, KDM_QT_GUI_PRIVATE is OFF and the build goes on without what uses it.
if(NOT TARGET Qt6::GuiPrivate)
  # The parts that use it say so themselves, and the fit is built by default
  # only for the Qt versions it was tested with.
  set(QT_NO_PRIVATE_MODULE_WARNING ON)
  find_package(Qt6 ${Qt6_VERSION} QUIET OPTIONAL_COMPONENTS GuiPrivate)
endif()

set(KDM_QT_GUI_PRIVATE OFF)
if(TARGET Qt6::GuiPrivate)
  set(KDM_QT_GUI_PRIVATE ON)
  get_target_property(private_gui_includes Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
  foreach(folder IN LISTS private_gui_includes)
    if(NOT folder MATCHES "^\\$<" AND NOT IS_DIRECTORY "${folder}")
      set(KDM_QT_GUI_PRIVATE OFF)
    endif()
  endforeach()
endif()
if(NOT KDM_QT_GUI_PRIVATE)
  message(STATUS "Qt's private Gui headers are missing (on Debian: qt6-base-private-dev): "
    "the main window is not fitted to a small screen, and the tests of input queued as a display server "
    "delivers it are left out")
endif()
