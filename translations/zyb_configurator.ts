<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>ZYB_Configurator</name>
    <message>
        <source>ZYB_Configurator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V1.3R1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYB Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pumps C&amp;D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mainboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supply Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main 5V0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main 3V3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP581 Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP581 Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55 PM 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55 PM 2.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55 PM 4.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55 PM 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55 RH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55 Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55 Raw VOC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55 Raw NOx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set RTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read RTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging Interval [seconds]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action After Sampling Ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Sampling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once Next Power-On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Next Power-On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At Specific UTC Date/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MM/dd/yyyy hh:mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEN55</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S/N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RH/T/Gas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RH/T/Gas/PMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Time [Hrs]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan Time [Hrs]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning Interval [Hrs]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board 5V0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board 3V3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCD30 CO2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCD30 Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCD30 RH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SGP41 Raw VOC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SGP41 Raw NOx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFA30 Formaldehyde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFA30 RH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFA30 Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphasense #1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphasense #2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphasense #3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphasense #4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gas Housing Fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SGP41</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFA30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run [Hrs]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCD30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 [ppm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphasense</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO2 Algorithm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algorithm #1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algorithm #2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algorithm #3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algorithm #4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board Supply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pumps Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump RDAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump Drive Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Omron Supply Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Omron Flow Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Int BMP581 Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Int BMP581 Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext BMP581 Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext BMP581 Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volumetric Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Pump Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Cartridge Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Cartridge Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric Density Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling Volumetric Flow [LPM]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartridge ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartridge Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pumped Volume [L]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Pumping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At Sample Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delayed Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pumping Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shorter Than Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board Supply (Pumps C &amp;&amp; D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board 3V3 (Pumps C &amp;&amp; D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP390 Pressure (Pumps C &amp;&amp; D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP390 Temperature (Pumps C &amp;&amp; D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric Density Ratio (Pumps C &amp;&amp; D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Sorbent Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Sorbent Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling Volumetric Flow [mLPM]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorbent ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorbent Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pumped Volume [mL]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found COM Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYB Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect from an ZYBv2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will not update the ZYBv2 with any configuration changes you may have made.  Are you sure you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read configuration data from the ZYBv2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will overwrite any changes you&apos;ve made in the program but haven&apos;t written to the ZYBv2 yet.  Are you sure you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Date and Time In Past</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are specifying that the sampling starts on a specific UTC date and time, which is earlier than the computer clock.  Are you sure you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump %1 Start Date/Time Early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are specifying that Pump %1 starts at a specific UTC date/time that is earlier than the sample starting UTC date/time.  Are you sure you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump %1 Start Date/Time Late</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are specifying that Pump %1 starts at a specific UTC date/time that is later than when the sample will stop.  Are you sure you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump %1 Delay Longer Than Sample Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are specifying that the starting delay for Pump %1 is longer than the total sample duration.  Are you sure you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write configuration data to the ZYBv2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will overwrite all existing ZYBv2 configuration data.  Are you sure you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCD30 CO2 Forced Calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will force the SCD30 into a calibration mode assuming it is being exposed to a known concentration of CO2.  Are you sure you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration is being read from the ZYBv2: this page takes no input until its values have been read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading configuration: %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing configuration: %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting the clock: %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting the SCD30 calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration read: %1 parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration written: %1 parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock set and read back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCD30 calibration started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading stopped after %1 of %2 parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing stopped after %1 of %2 parameters: the instrument now holds a partly written configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting the clock stopped before the clock was read back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the clock stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SCD30 calibration may not have started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: connected, feature level %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Read Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Write Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Set RTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read R&amp;TC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port %1 vanished: the ZYBv2 was unplugged or switched off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument &amp;Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About ZYBv2 Configurator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About ZYBv2 Configurator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYBv2 Configurator %1

Configures the ZYBv2 air sampler over its serial port.

Built with Qt %2, running on Qt %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port %1 has vanished: the ZYBv2 was unplugged or switched off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a reply with a wrong checksum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a reply whose length did not fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an error text (see the console)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>other values than those written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer on %1: the ZYBv2&apos;s command line did not show within 2 seconds. Is it the ZYBv2&apos;s port, and is the ZYBv2 switched on?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ZYBv2 did not answer the question for its boards, asked four times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ZYBv2&apos;s list of boards was not understood; the tool left its command line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter %1 %2 failed four times; the last attempt got %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(unreadable)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No change: the window shows what was last read from the ZYBv2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown entry &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than %1 bytes; a configuration is far smaller.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is nested deeper than a configuration ever is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not readable JSON (%1 at byte %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds no configuration object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a ZYBv2 configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a UTC date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a feature level (0 to 65535)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing, or not a set of boards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a board of the ZYBv2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a board&apos;s configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a board identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a setting of this board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a value with its unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has no unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the unit must be %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a set of read-only values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a read-only value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is outside %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>finer than %1 decimal places</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not true or false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds a character the ZYBv2 cannot store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not one of: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a UTC date and time like 2025-06-01T08:00Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of an unknown kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYBv2 configuration (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Configuration…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Configuration…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write and Verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration written and verified: the ZYBv2 holds every setting as written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ZYBv2 does not hold what was written. The window now shows what the ZYBv2 holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back unwritten changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration could not be saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration not loaded from %1; nothing changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not loaded; the window is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window is busy or not connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load cartridge and sorbent IDs?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file names other cartridge or sorbent IDs than the pages show. An ID names the cartridge fitted in this ZYBv2, and writing a new one records a new cartridge. Load the IDs from the file too?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is outside what this ZYBv2 takes (%2 to %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not offered by this ZYBv2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>longer than the box takes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>outside the dates the box takes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not offered by this sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; → &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed, not yet written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n problems:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1: written %2, the ZYBv2 holds %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Verify failed: %n settings differ from what was written.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Put the values you wrote back into the pages and write them again? No keeps what the ZYBv2 holds; the settings that differ stay marked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n settings differ:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Written values put back: %n settings; press Write to send them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unwritten changes kept; they are offered again when this ZYBv2 is connected.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The last connection to this ZYBv2 ended while the window held %n changes that were not written. Put them back into the pages? Nothing is written until you press Write.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Unwritten changes put back: %n settings; press Write to send them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1: the pages show %2 instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Configuration loaded from %1: %n settings changed; press Write to send them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n parts passed over:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;h1&gt;Ready to Connect to ZYBv2&lt;/h1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Attach USB cable from computer to ZYBv2.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Turn on ZYBv2.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Select appropriate USB port from the dropdown list.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Use the CONNECT button to attempt connection to the USB device.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;Connected to ZYBv2.&lt;/h1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Initial configuration has been read from the ZYBv2.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Select from the tabs to configure settings for a specific board in the ZYBv2.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Use the READ CONFIGURATION button to re-read existing ZYBv2 configuration from device.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Use the WRITE CONFIGURATION button to write new ZYBv2 configuration to device.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Use the DISCONNECT button to disconnect from the ZYBv2.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter %1 %2 (%3) failed four times; the last attempt got %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>… and %n more.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>MM/dd/yyyy hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On %1 @ %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MM/dd/yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On %1/%2/%3 @ %4:%5</source>
        <extracomment>%1 month, %2 day, %3 year, %4 hour, %5 minute</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pumps C and D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alphasense sensor %1 holds NO2 algorithm %2, which the write cannot carry: it will be replaced by algorithm %3 (0: none).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the entry &quot;%1&quot; appears more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file&apos;s format version is %1; this tool reads versions %2 to %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a list of this board&apos;s settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;held&quot; is not true or false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a code from 0 to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>outside the years 2000 to 2127</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not one of the values the pages offer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code %1, which the pages cannot show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds a control character the box cannot show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no valid date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>outside the years 2000 to 2099 the pages show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The file was saved with %n settings edited but not yet written to the ZYBv2 it came from.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>These parts of the file were passed over:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edited and not written:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this ZYBv2 has no such board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>needs feature level %1; this ZYBv2 has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not fitted on this ZYBv2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; this ZYBv2 keeps %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Initial configuration is being read from the ZYBv2&amp;#8230;&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lock %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, process %2, lock %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in use by another program (%2). Close that program, then connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in use by another program (%2). Close the program that holds the port, then connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 may not be opened by your user account (%2). Join the group dialout (on some systems uucp), log in again, then connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Not connected: %1 sent text for %n second(s) but never the ZYBv2&apos;s prompt. The ZYBv2 may be busy measuring, or another device is on this port; the tool left its command line.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Instrument Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SCD30 is calibrated to %1 ppm CO2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading cancelled after %1 of %2 parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing cancelled after %1 of %2 parameters: the instrument now holds a partly written configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1 cancelled; the port is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No setting differs from what was read; every setting is written as the window shows it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n settings differ from what was read and change in the ZYBv2.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing written: the question was answered No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window holds no edits that are not written to the ZYBv2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n unwritten edit(s) are kept and offered again when this ZYBv2 is connected.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n edit(s) not written to the ZYBv2 will be lost.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Pump %1 starts %2 after the sample starts; the sample runs for %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 d %2 h %3 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing written: the write was cancelled before its first parameter was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing written: the write stopped before its first parameter was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The read was cancelled before this page: it does not show what the ZYBv2 holds, and takes no input. Read Configuration reads it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection stays; the pages not read take no input, and Write waits for a complete Read Configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: disconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit ZYBv2 Configurator</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The window holds %n edit(s) not written to the ZYBv2; quitting loses them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Save them to a file, discard them, or stay?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>They can be saved to a file once the job has ended. Discard them, or stay?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Save to File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discard and Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;tay</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n edit(s) not written to the ZYBv2 will be replaced by what the ZYBv2 holds.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>manual.md</source>
        <comment>the file name of the manual in this language</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <comment>the manual&apos;s heading of its troubleshooting</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written %1; the ZYBv2 holds %2, and this field now shows what it holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;h2&gt;Reading the initial configuration was cancelled: use READ CONFIGURATION to read the pages still veiled.&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mLPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hrs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is outside the %2 to %3 the pages show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>longer than the %1 characters the box takes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this ZYBv2 does not have it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chosen without %1; this ZYBv2 keeps %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file holds only part of it; this ZYBv2 keeps %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on the ZYBv2 it was saved from; this ZYBv2 keeps %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (held as read)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
