<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>version</source>
        <translation>version</translation>
    </message>
    <message>
        <source>build</source>
        <translation>build</translation>
    </message>
    <message>
        <source>Copyright © %1 %2. </source>
        <translation>Copyright © %1 %2. </translation>
    </message>
    <message>
        <source>Copyright © %1-%2 %3. </source>
        <translation>Copyright © %1-%2 %3. </translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>All rights reserved.</translation>
    </message>
</context>
<context>
    <name>BlurMotion</name>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Angle&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The direction of the motion in degrees, counter-clockwise from the horizontal.</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Distance&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The length of the motion in pixels: the longer it is, the stronger the blur.</translation>
    </message>
</context>
<context>
    <name>BlurRadial</name>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>RadialCenterGroup_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Center&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The centre of the blur, in percent of half the image from its middle: type X and Y, drag the point, or press Set Center and click the image.</translation>
    </message>
    <message>
        <source>Set Center</source>
        <translation>Set Center</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>RadialZoomSpinGroup_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zoom / Spin&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zoom blurs along the rays from the centre, as a zoom during the exposure would; Spin blurs along the circles around the centre, as a turning camera would.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Spin</translation>
    </message>
    <message>
        <source>Amount Light</source>
        <translation>Amount Light</translation>
    </message>
    <message>
        <source>RadialAmountLight_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Amount Light&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The length of the blur that the dark pixels take.</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>Amount Dark</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Amount Dark&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The length of the blur that the light pixels take.</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default AI</source>
        <translation>Default AI</translation>
    </message>
    <message>
        <source>Adjustment AI</source>
        <translation>Adjustment AI</translation>
    </message>
    <message>
        <source>Clarity AI</source>
        <translation>Clarity AI</translation>
    </message>
    <message>
        <source>Dramatic</source>
        <translation>Dramatic</translation>
    </message>
    <message>
        <source>Fix Extreme Blur AI</source>
        <translation>Fix Extreme Blur AI</translation>
    </message>
    <message>
        <source>In Focus</source>
        <translation>In Focus</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Lumidoring</source>
        <translation>Lumidoring</translation>
    </message>
    <message>
        <source>Sharpen AI</source>
        <translation>Sharpen AI</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>Total Sharpen</source>
        <translation>Total Sharpen</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>Drag a slider or type a value to change this component of the color</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Select Color</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Web Colors #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Current color</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Previous color</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Before the previous color</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Add to Custom Colors</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Custom colors</translation>
    </message>
</context>
<context>
    <name>ColorDialogMenu</name>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Lab</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>HSL</source>
        <translation>HSL</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMYK</translation>
    </message>
</context>
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Blend Mode</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Fill Opacity</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>Blend If</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>This Layer</translation>
    </message>
    <message>
        <source>255 / 255</source>
        <translation>255 / 255</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Underlying Layer</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Blend Property</source>
        <translation>Blend Property</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Pass Through</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>The layers of the group blend with the layers below as if they were not grouped</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>Shows the pixels of the layer as they are, over the layers below</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Dissolve</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>Replaces random pixels with the pixels of the layer, depending on the opacity</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>Keeps the darker of the two colors in each channel</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiply</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>Multiplies the colors: the result is always darker, white leaves the image unchanged</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Color Burn</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>Darkens the colors below by increasing the contrast</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Linear Burn</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>Darkens the colors below by decreasing the brightness</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Darker Color</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>Keeps the darker of the two colors as a whole, comparing all channels together</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>Keeps the lighter of the two colors in each channel</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>Multiplies the inverted colors: the result is always lighter, black leaves the image unchanged</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Color Dodge</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>Brightens the colors below by decreasing the contrast</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Linear Dodge</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>Brightens the colors below by increasing the brightness (adds the colors)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Lighter Color</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>Keeps the lighter of the two colors as a whole, comparing all channels together</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>Multiplies or screens depending on the colors below, keeping their highlights and shadows</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Soft Light</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>Darkens or lightens gently depending on the color of the layer</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Hard Light</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>Multiplies or screens depending on the color of the layer</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Linear Light</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>Burns or dodges by changing the brightness, depending on the color of the layer</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Vivid Light</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>Burns or dodges by changing the contrast, depending on the color of the layer</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Pin Light</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>Replaces the colors below with lighter or darker ones, depending on the color of the layer</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Hard Mix</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>Sets every channel to its lowest or highest value, leaving only pure colors</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>Subtracts the darker color from the lighter one in each channel</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>Like Difference, but with lower contrast</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtract</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>Subtracts the color of the layer from the colors below</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Divide</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>Divides the colors below by the color of the layer</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>Takes the hue of the layer and the luminance and saturation of the colors below</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>Takes the saturation of the layer and the luminance and hue of the colors below</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>Takes the hue and saturation of the layer and the luminance of the colors below</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosity</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>Takes the luminance of the layer and the hue and saturation of the colors below</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Linear Height</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>Uses the layer as a height map on a linear scale</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>Uses the layer as a height map</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Load image from file</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>Opens an image file</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Save result image into file</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>Saves the result into an image file</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Print result image on printer</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>Prints the result</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>Opens the user guide</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>Shows the version and the copyright</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Apply the result to the image</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>Applies the result and closes the window</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>Opens the program settings</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>Computes the result for the whole image</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Cancel the result</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>Closes the window without changing the image</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>Undoes the last step</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>Redoes the undone step</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Batch processing</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>Processes many files with the current settings</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>Shares the result</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Layer %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>Selection %1</source>
        <translation>Selection %1</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>This filter does not work on smart objects.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Smart Filter</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Work Space not defined</source>
        <translation>Workspace is not defined</translation>
    </message>
    <message>
        <source>Work Space in transaction</source>
        <translation>Workspace in Transaction</translation>
    </message>
    <message>
        <source>Smart Filters only work on the full set of color channels.</source>
        <translation>Smart filters only work with a full set of channels.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Delete Custom Preset</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Save Custom Preset</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Cancel Saving Custom Preset</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>The preset name &quot;%1&quot; is reserved</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>A preset named &quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>The presets file is designed for another effect.</translation>
    </message>
    <message>
        <source>The presets file &quot;%1&quot; could not be written: %2</source>
        <translation>The presets file &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message>
        <source>Memory insufficient.</source>
        <translation>Memory insufficient.</translation>
    </message>
    <message>
        <source>The neural network answered with non-finite values.</source>
        <translation>The neural network answered with non-finite values.</translation>
    </message>
    <message>
        <source>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</source>
        <translation>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</translation>
    </message>
    <message>
        <source>No layer selected</source>
        <translation>No layer selected</translation>
    </message>
    <message>
        <source>More than one layer selected</source>
        <translation>More than one layer selected</translation>
    </message>
    <message>
        <source>Layer data has non-raster type</source>
        <translation>Layer data has non-raster type</translation>
    </message>
    <message>
        <source>Layer inaccessible</source>
        <translation>Layer inaccessible</translation>
    </message>
    <message>
        <source>All layer data locked</source>
        <translation>All layer data locked</translation>
    </message>
    <message>
        <source>No selection found</source>
        <translation>No selection found</translation>
    </message>
    <message>
        <source>Layer color data locked</source>
        <translation>Layer color data locked</translation>
    </message>
    <message>
        <source>Layer alpha channel locked</source>
        <translation>Layer alpha channel locked</translation>
    </message>
    <message>
        <source>Layer mask data locked</source>
        <translation>Layer mask data locked</translation>
    </message>
    <message>
        <source>The filter works on layer pixels only</source>
        <translation>The filter works on layer pixels only</translation>
    </message>
    <message>
        <source>Layer has no mask</source>
        <translation>Layer has no mask</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>Motion Blur</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>Radial Blur</translation>
    </message>
    <message>
        <source>Not applicable to the mask</source>
        <translation>Not applicable to the mask</translation>
    </message>
    <message>
        <source>Not applicable to current channel set</source>
        <translation>Not applicable to current channel set</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Iris Blur</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt Shift</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HandTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Hand Tool&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Drag to move the view over the image; with Ctrl held a click zooms in, with Alt it zooms out. A double click on the button fits the image into the view.</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zoom Tool&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click to zoom in, with Alt held to zoom out; keep the button down to zoom on, or drag a rectangle to fit it into the view. A double click on the button shows the image at 100 %.</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FilterFooter</name>
    <message>
        <source>Preview Fixed Box</source>
        <translation>Preview Fixed Box</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Autorun</translation>
    </message>
    <message>
        <source>Run full processing</source>
        <translation>Run full processing</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Guidelines are locked!</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>GuidelinesUI</source>
        <translation>Guidelines</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Guidelines</translation>
    </message>
    <message>
        <source>IMG</source>
        <translation>IMG</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Before</translation>
    </message>
</context>
<context>
    <name>LensBlur</name>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Fast preview</source>
        <translation>Fast preview</translation>
    </message>
    <message>
        <source>BlurLensFastPreview_HINT</source>
        <translation>Shows the blur computed at the zoom of the view, which is quicker when zoomed out</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>Full size</translation>
    </message>
    <message>
        <source>BlurLensFullSize_HINT</source>
        <translation>Shows the blur computed on every pixel of the image, exactly as the result</translation>
    </message>
    <message>
        <source>BlurLensRadius_HINT</source>
        <translation>The largest blur radius in pixels, reached where the blur is full</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>BlurLensShape_HINT</source>
        <translation>The shape of the out-of-focus highlights: click to choose a disk or a polygon</translation>
    </message>
    <message>
        <source>Creamy</source>
        <translation>Creamy</translation>
    </message>
    <message>
        <source>BlurLensCreamy_HINT</source>
        <translation>Above 0 the bokeh&apos;s edge grows soft, below 0 it gets a bright rim</translation>
    </message>
    <message>
        <source>Blade Curvature</source>
        <translation>Blade Curvature</translation>
    </message>
    <message>
        <source>BlurLensBladeCurvature_HINT</source>
        <translation>Bends the polygon&apos;s edges outward (above 0) or inward into a star (below 0)</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>BlurLensAngle_HINT</source>
        <translation>Turns the polygon, in degrees</translation>
    </message>
    <message>
        <source>Light Spots</source>
        <translation>Light Spots</translation>
    </message>
    <message>
        <source>Light Bokeh</source>
        <translation>Light Bokeh</translation>
    </message>
    <message>
        <source>BlurLensLightBokeh_HINT</source>
        <translation>How strongly the bright parts of the image shine through the blur; 0 switches the light spots off</translation>
    </message>
    <message>
        <source>Bokeh Color</source>
        <translation>Bokeh Color</translation>
    </message>
    <message>
        <source>BlurLensBokehColor_HINT</source>
        <translation>Strengthens the colours of the light spots</translation>
    </message>
    <message>
        <source>Light Range</source>
        <translation>Light Range</translation>
    </message>
    <message>
        <source>BlurLensLightRange_HINT</source>
        <translation>The brightness range, from 0 to 255, whose pixels become light spots</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation type="vanished">Image Processing (Tilt-Shift mode)...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation type="vanished">Image Processing (Iris Blur mode)...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation type="vanished">Image Processing (Motion Blur mode)...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation type="vanished">Image Processing (Radial Blur mode)...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation type="vanished">Image Processing (Lumidor AI mode)...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Focus</source>
        <comment>groupbox</comment>
        <translation>Focus Correction</translation>
    </message>
    <message>
        <source>Lumidor AI</source>
        <translation>Motion Deblur AI</translation>
    </message>
    <message>
        <source>Blur Sigma AI</source>
        <comment>page Focus</comment>
        <translation>Remove Artifacts</translation>
    </message>
    <message>
        <source>Levels Deblur</source>
        <comment>page Focus</comment>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Traditional alghorithm</source>
        <translation>Image Sharpening</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <comment>page Focus</comment>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>Color Blur</source>
        <comment>page Focus</comment>
        <translation>Color Blur</translation>
    </message>
    <message>
        <source>Level of Detail</source>
        <comment>page Focus</comment>
        <translation>Level of Detail</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <comment>page Focus</comment>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>Remove Noise</source>
        <translation>Remove Noise</translation>
    </message>
    <message>
        <source>Blending</source>
        <comment>page Focus</comment>
        <translation>Blending</translation>
    </message>
    <message>
        <source>Darken</source>
        <comment>page Focus</comment>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Lighten</source>
        <comment>page Focus</comment>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Reset to Default Settings</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Preview Window Size (pixels)</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Preset List&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;In the &lt;b&gt;Presets&lt;/b&gt; field you can save favorite settings as a preset to use them in the future. When you launch the program, it uses the last used settings.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Save Preset&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Save the current settings of as a Preset. &lt;br&gt;For this purpose type in the name of the new  preset in the &lt;b&gt;Presets&lt;/b&gt; field and press the button &lt;b&gt;Save&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Delete Preset&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Press the button to delete the selected preset.</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Reset Preset&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reset to default settings of the current preset.</translation>
    </message>
    <message>
        <source>Lumidor AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Motion Deblur AI&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The AI mode helps to fix blurry images using a trained neural network. This method is extremely good for improving photos that were blurry due to the camera or subject movement.</translation>
    </message>
    <message>
        <source>Bliur Sigma AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Remove Artifacts&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reduces the likelihood of artifacts and non-existent details in a photo. Higher values can lead to blurry results.</translation>
    </message>
    <message>
        <source>Levels Deblur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Focus&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Blur removal and improvement of sharpness of a photo. Use the parameter value depending on the initial motion blur: the stronger the blur on an image, the higher the value to set.</translation>
    </message>
    <message>
        <source>Traditional alghorithm_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Image Sharpening&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The image processing method adjusts different types of sharpness and blur and helps to efficiently bring photos into focus.</translation>
    </message>
    <message>
        <source>Smoothing_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Smoothing&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The parameter sets the level of smoothness. The higher its value, the stronger the influence of the other parameters is.</translation>
    </message>
    <message>
        <source>ColorBlur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Color Blur&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The parameter is used for alignment of colors to a uniform state that lets removing fringing and halos. It is especially effective in tandem with the previous parameter.</translation>
    </message>
    <message>
        <source>LevelOfDetail_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Level of Detail&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The parameter strengthens details on an image. Note that at higher values it can produce noise.</translation>
    </message>
    <message>
        <source>Sharpness_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Sharpness&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The parameter changes intensity of the lumidoring effect.</translation>
    </message>
    <message>
        <source>RemoveNoise_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Remove Noise&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;This option lets reducing the side effects which can appear on the image (digital noise, grain, artifacts).</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Darken&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The share of every darkening change that the result keeps, in percent. Lower values keep more of the source where sharpening darkens it.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lighten&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The share of every lightening change that the result keeps, in percent. Lower values keep more of the source where sharpening lightens it.</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Reset to Default Settings&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Click the button to restore the default settings.</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Overwrite this preset?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Delete this preset?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>Preview Box</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>btnPreviewBox_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Preview&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;This button switches on/off the quick preview area.  You can drag the frame or draw it anew on any part of the image, thus analyzing different parts of the photo. You can change the size of the preview area in the &lt;b&gt;Preferences&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>%1 home page...</source>
        <translation>%1 home page...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>VELTRIN web-site</source>
        <translation>VELTRIN web-site</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferences...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;help...</translation>
    </message>
    <message>
        <source>About VELTRIN</source>
        <translation>About VELTRIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Batch processing...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>inches</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>points</source>
        <translation>points</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>picas</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>percent</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>in</translation>
    </message>
    <message>
        <source>mm</source>
        <comment>Short</comment>
        <translation>mm</translation>
    </message>
    <message>
        <source>cm</source>
        <comment>Short</comment>
        <translation>cm</translation>
    </message>
    <message>
        <source>pt</source>
        <comment>Short</comment>
        <translation>pt</translation>
    </message>
    <message>
        <source>pc</source>
        <comment>Short</comment>
        <translation>pc</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Fit image</source>
        <translation>Fit image</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Navigator</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Reduce Scale</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Increase Scale</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>Navigator: drag the frame or click to choose the part of the image shown</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>Shows news and notifications about the program</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Recent Files</source>
        <translation>Recent Files</translation>
    </message>
</context>
<context>
    <name>PluginErrorMessage</name>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</translation>
    </message>
</context>
<context>
    <name>PowerParamClass</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>, %</source>
        <translation>, %</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Export Presets</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Import Presets</translation>
    </message>
    <message>
        <source>presets</source>
        <translation>Presets</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Delete All Before Import</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>If preset name already used, then</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Rename and Add</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>User Presets</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Import Presets</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Export Presets</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Import profile</source>
        <translation>Import profile</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Incompatible profile color space</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Error loading image data from host application</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Error saving image data back to host application</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t save</source>
        <translation>&amp;Don&apos;t save</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>Do you want to save the changes?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Do you want to save the changes to %1?</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t apply</source>
        <translation>&amp;Don&apos;t apply</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Do you want to apply the changes?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Do you want to apply the changes to %1?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ShapesFS_UIClass</name>
    <message>
        <source>Shapes Layer Property</source>
        <translation>Shapes Layer Property</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Stroke</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Reflected</source>
        <translation>Reflected</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>No Fill</source>
        <translation>No Fill</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Solid Color</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Font Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>The current color; click to choose another in the color dialog</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Align with Layer</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dither</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Angle&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;The direction of the motion in degrees, counter-clockwise from the horizontal.</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Defaults</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Solid Line</source>
        <translation>Solid Line</translation>
    </message>
    <message>
        <source>Dashed Line</source>
        <translation>Dashed Line</translation>
    </message>
    <message>
        <source>Dotted Line</source>
        <translation>Dotted Line</translation>
    </message>
    <message>
        <source>Dash-Dot Line</source>
        <translation>Dash-Dot Line</translation>
    </message>
    <message>
        <source>Dash-Dot-Dot Line</source>
        <translation>Dash-Dot-Dot Line</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Flat Cap</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Square Cap</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Round Cap</translation>
    </message>
    <message>
        <source>Miter Join</source>
        <translation>Miter Join</translation>
    </message>
    <message>
        <source>Bevel Join</source>
        <translation>Bevel Join</translation>
    </message>
    <message>
        <source>Round Join</source>
        <translation>Round Join</translation>
    </message>
    <message>
        <source>No Stroke</source>
        <translation>No Stroke</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Solid Color</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Font Color</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>The current color; click to choose another in the color dialog</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Defaults</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Linked Smart Object</source>
        <translation>Linked Smart Object</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ File not found!</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Relink to File...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Update Modified Content</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Edit Contents</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Embed</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Convert to Layers</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Embedded Smart Object</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Convert to Linked...</translation>
    </message>
</context>
<context>
    <name>SplitPanel</name>
    <message>
        <source>To set a tab mode or anything split mode</source>
        <translation>To set a tab mode or anything split mode</translation>
    </message>
    <message>
        <source>To swap views in split mode</source>
        <translation>To swap views in split mode</translation>
    </message>
    <message>
        <source>To set a color of view background</source>
        <translation>To set a color of view background</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>VeltrinStyle</source>
        <translation>Classic Light</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Classic Grey</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Classic Dark</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Modern Light</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Modern Grey</translation>
    </message>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Grey</translation>
    </message>
</context>
<context>
    <name>TiltShiftTools</name>
    <message>
        <source>Markup</source>
        <translation>Markup</translation>
    </message>
    <message>
        <source>btnMarkup_HINT</source>
        <translation>Places the sharp area on the image: drag its lines and handles; a right click sets the radius</translation>
    </message>
</context>
<context>
    <name>UndoRedo</name>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Open As Smart Object</source>
        <translation>Open as Smart Object</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Auto Save</translation>
    </message>
    <message>
        <source>Edit Smart Filter ( %1 )</source>
        <translation>Edit Smart Filter ( %1 )</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Clear Guidelines</translation>
    </message>
    <message>
        <source>Delete Guideline</source>
        <translation>Remove Guidelines</translation>
    </message>
    <message>
        <source>Refresh Guidelines</source>
        <translation>Move Guideline</translation>
    </message>
    <message>
        <source>New Guidelines</source>
        <translation>Create Guideline</translation>
    </message>
    <message>
        <source>Changing Guidelines</source>
        <translation>Change Guidelines</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>Hand Tool</translation>
    </message>
    <message>
        <source>Zoom Tool</source>
        <translation>Zoom Tool</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor AI</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>Veltrin::GPU::GPUWidget</name>
    <message>
        <source>Please send us the log file &quot;%1&quot; to %2</source>
        <translation>Please send us the log file &quot;%1&quot; to %2</translation>
    </message>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>Videocard &lt;%1&gt; not supported required caps:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Too small texture size: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Not enough blend stages: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Not supported texture format: %1
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>No graphic 3d accelerator has been found.
</translation>
    </message>
</context>
<context>
    <name>VeltrinAngleParamClass</name>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>, °</source>
        <translation>, °</translation>
    </message>
    <message>
        <source> °</source>
        <translation> °</translation>
    </message>
</context>
<context>
    <name>VeltrinDualParamClass</name>
    <message>
        <source>VeltrinDualParam</source>
        <translation>VeltrinDualParam</translation>
    </message>
    <message>
        <source>Text1</source>
        <translation>Text1</translation>
    </message>
    <message>
        <source>Text2</source>
        <translation>Text2</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>VeltrinParamClass</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>, %</source>
        <translation>, %</translation>
    </message>
</context>
<context>
    <name>WarningDlgClass</name>
    <message>
        <source>WarningDlg</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Question, warning or message</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Guidelines...</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Delete Guideline</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Lock Guidelines</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Clear Guidelines</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Guidelines&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Click to open the &lt;b&gt;Guidelines&lt;/b&gt; dialog box where you can create new guidelines and change their position.</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Delete Guideline&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;The command deletes the selected guideline.</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Lock Guidelines&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Check to lock the guidelines to prevent their accidental movement.</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Clear Guidelines&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;The command removes all guidelines.</translation>
    </message>
</context>
</TS>
