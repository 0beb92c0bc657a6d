# Embedded resources: the translation texts of the framework and of the product, compiled into
# the binary as constant byte blocks (JUCE binary data), one library for each side so that the
# framework never carries the product's texts.

set(BREVIN_TRANSLATION_FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations/BrevinEnglish.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations/BrevinFrench.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations/BrevinSpanish.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations/BrevinPortuguese.txt)

set(VANTOR_TRANSLATION_FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations/VantorEnglish.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations/VantorFrench.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations/VantorSpanish.txt)

function(vantor_add_translations target header_name namespace)
    juce_add_binary_data(${target} HEADER_NAME ${header_name} NAMESPACE ${namespace} SOURCES ${ARGN})

    # JUCE's rule that generates the binary data depends only on its list of input files, so an
    # edited translation would not be embedded again; make the rule depend on the files themselves.
    add_custom_command(
        OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode/BinaryData1.cpp"
        APPEND
        DEPENDS ${ARGN})
endfunction()

vantor_add_translations(brevin_translations BrevinTranslations.h BrevinTranslations ${BREVIN_TRANSLATION_FILES})
vantor_add_translations(vantor_translations VantorTranslations.h VantorTranslations ${VANTOR_TRANSLATION_FILES})

target_link_libraries(brevin_model PRIVATE brevin_translations)

target_link_libraries(vantor_engine PRIVATE vantor_translations)

# The GUI toolkit's typefaces and folder icons (the licences of the typefaces lie beside them in
# resources/fonts). One library of its own, linked to whichever library holds framework/gui.
set(BREVIN_GUI_RESOURCE_FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/Montserrat-Regular.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/Montserrat-Bold.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/NotoMono-Regular.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/FolderStyle0.png
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/FolderStyle1.png
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/FolderStyle2.png
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/FolderStyle3.png)

# The same rule as the translations' (binary data rebuilt whenever a file changes).
vantor_add_translations(brevin_gui_resources BrevinGuiResources.h BrevinGuiResources ${BREVIN_GUI_RESOURCE_FILES})

target_link_libraries(brevin_gui PRIVATE brevin_gui_resources)
