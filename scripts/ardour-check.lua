-- Runs the LV2 in Ardour without a window (Ardour's Lua session tool, its dummy audio
-- backend): a new session, a stereo track with the plug-in inserted by its identifier, the
-- transport rolled for a second, the values compared with the defaults, two values changed
-- through Ardour's controls, the session saved, closed and reopened, the transport rolled
-- again and the values compared again.
--
-- The plug-in's values are read from the state Ardour keeps for it in the session (the
-- plug-in's own state, which Ardour writes into the session folder when it saves): Ardour 7's
-- own controls of an LV2's parameters do not follow what the plug-in reports, so what they
-- show is printed, not checked.
--
-- Called by scripts/ardour-check.sh, which sets:
--   VANTOR_ARDOUR_SESSION   the folder of the new session (must not exist yet)
--   VANTOR_LV2_URI          the plug-in's LV2 identifier
--   VANTOR_DEFAULTS         a file of "identifier value saved" lines: the values a new instance
--                           starts with, and whether a saved state holds each (1) or not (0)
-- The last line it prints is "ardour-check: passed" or "ardour-check: FAILED: <why>".

local sessionDir = assert (os.getenv ("VANTOR_ARDOUR_SESSION"), "VANTOR_ARDOUR_SESSION is not set")
local uri = assert (os.getenv ("VANTOR_LV2_URI"), "VANTOR_LV2_URI is not set")
local defaultsFile = assert (os.getenv ("VANTOR_DEFAULTS"), "VANTOR_DEFAULTS is not set")
local sessionName = "vantor-check"
local sampleRate = 48000
local propertyPrefix = "property-" .. uri .. ":"

-- Two values set through Ardour's controls before the save: normalised value, and the plain
-- value the plug-in's state must then hold.
local changes = {
    outputGain = { normalised = 0.75, plain = 6.0 },  -- -12 to 12 dB
    filterType = { normalised = 1.0, plain = 3.0 },   -- HP+LP, the last of four
}

local failures = {}
local function fail (message)
    failures[#failures + 1] = message
    print ("  FAILED: " .. message)
end

---------------------------------------------------------------------------------------------
local function readFile (path)
    local f = io.open (path, "rb")
    if not f then return nil end
    local text = f:read ("a")
    f:close ()
    return text
end

-- identifier -> { default = number, saved = boolean }, and the identifiers in their order.
local function readDefaults ()
    local text = assert (readFile (defaultsFile), "cannot read " .. defaultsFile)
    local defaults, order = {}, {}
    for id, value, saved in text:gmatch ("([%w_]+) (%S+) ([01])") do
        defaults[id] = { default = tonumber (value), saved = saved == "1" }
        order[#order + 1] = id
    end
    assert (#order > 0, "no defaults in " .. defaultsFile)
    return defaults, order
end

-- The plug-in keeps its state as JUCE's base 64: "<size>.<characters>", six bits a
-- character, least significant bit first.
local function decodeJuceBase64 (text)
    local size, chars = text:match ("^(%d+)%.(.*)$")
    if not size then return nil end
    size = tonumber (size)
    local alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    local values = {}
    for i = 1, #alphabet do values[alphabet:byte (i)] = i - 1 end
    local bytes, accumulator, bits = {}, 0, 0
    for i = 1, #chars do
        local v = values[chars:byte (i)]
        if v then
            accumulator = accumulator | (v << bits)
            bits = bits + 6
            while bits >= 8 and #bytes < size do
                bytes[#bytes + 1] = string.char (accumulator & 0xff)
                accumulator = accumulator >> 8
                bits = bits - 8
            end
        end
    end
    return table.concat (bytes)
end

-- The plug-in's state in the session saved last: identifier -> plain value.
local function savedPluginValues ()
    local session = assert (readFile (sessionDir .. "/" .. sessionName .. ".ardour"), "no session file")
    local at = session:find ('unique-id="' .. uri .. '"', 1, true)
    if not at then return nil, "the session holds no " .. uri end
    local before = session:sub (1, at)
    local processorId
    for id in before:gmatch ('<Processor id="(%d+)"') do processorId = id end
    local stateDir = session:match ('state%-dir="([^"]+)"', at)
    if not processorId or not stateDir then return nil, "the session names no state of the plug-in" end

    local statePath = sessionDir .. "/plugins/" .. processorId .. "/" .. stateDir .. "/state.ttl"
    local turtle = readFile (statePath)
    if not turtle then return nil, "no plug-in state at " .. statePath end
    local encoded = turtle:match ('StateString>%s*"([^"]*)"')
    if not encoded then return nil, "no state string in " .. statePath end
    local blob = decodeJuceBase64 (encoded)
    if not blob or #blob <= 8 then return nil, "an undecodable state string in " .. statePath end

    local params = blob:sub (9):match ("<PARAMS(.-)/>")
    if not params then return nil, "no parameters in the plug-in's state" end
    local values = {}
    for id, value in params:gmatch ('([%w_]+)="([^"]*)"') do values[id] = tonumber (value) end
    return values
end

local function rollForASecond (s)
    local start = s:transport_sample ()
    s:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
    local waited = 0
    while s:transport_sample () < start + sampleRate and waited < 30000000 do
        ARDOUR.LuaAPI.usleep (50000)
        waited = waited + 50000
    end
    s:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
    ARDOUR.LuaAPI.usleep (200000)
    local rolled = s:transport_sample () - start
    if rolled < sampleRate then
        fail (string.format ("the transport rolled %d samples, not a second", rolled))
    else
        print (string.format ("  rolled %d samples", rolled))
    end
end

local function findPlugin (s)
    for r in s:get_routes ():iter () do
        local i = 0
        while true do
            local p = r:nth_plugin (i)
            if p:isnil () then break end
            local insert = p:to_insert ()
            if not insert:isnil () and insert:plugin (0):unique_id () == uri then return insert end
            i = i + 1
        end
    end
    return nil
end

-- identifier -> Ardour's control of that parameter
local function controlsOf (insert)
    local controls = {}
    local automatable = insert:to_automatable ()
    for p in automatable:all_automatable_params ():iter () do
        local c = automatable:automation_control (p, false)
        local name = c:name ()
        if name:sub (1, #propertyPrefix) == propertyPrefix then controls[name:sub (#propertyPrefix + 1)] = c end
    end
    return controls
end

-- What Ardour's own controls show, against the defaults the plug-in's description gives them.
local function printArdoursView (insert, order)
    local controls = controlsOf (insert)
    local atDefault, atZero, count = 0, 0, 0
    for _, id in ipairs (order) do
        local c = controls[id]
        if c then
            count = count + 1
            if math.abs (c:get_value () - c:desc ().normal) < 1e-4 then atDefault = atDefault + 1 end
            if c:get_value () == 0 then atZero = atZero + 1 end
        end
    end
    print (string.format ("  Ardour's own controls (not checked): %d parameters, %d at the described default, %d at 0",
                          count, atDefault, atZero))
    if count ~= #order then fail (string.format ("Ardour shows %d of the %d parameters", count, #order)) end
end

local function checkPluginValues (what, defaults, order, changed)
    local values, why = savedPluginValues ()
    if not values then
        fail (what .. ": " .. why)
        return
    end
    local checked, wrong = 0, 0
    for _, id in ipairs (order) do
        local d = defaults[id]
        local expected = d.default
        if changed and changes[id] then expected = changes[id].plain end
        local value = values[id]
        if d.saved then
            checked = checked + 1
            if value == nil then
                wrong = wrong + 1
                fail (string.format ("%s: the plug-in's state has no %s", what, id))
            elseif math.abs (value - expected) > 1e-6 * math.max (1, math.abs (expected)) then
                wrong = wrong + 1
                fail (string.format ("%s: %s is %s, not %s", what, id, tostring (value), tostring (expected)))
            end
        elseif value ~= nil then
            wrong = wrong + 1
            fail (string.format ("%s: the plug-in's state holds %s, which no state holds", what, id))
        end
    end
    print (string.format ("  %s: %d of %d saved parameters as expected", what, checked - wrong, checked))
end

---------------------------------------------------------------------------------------------
local function run ()
    local defaults, order = readDefaults ()

    assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "Ardour has no dummy audio backend")
    local s = create_session (sessionDir, sessionName, sampleRate)
    assert (s, "Ardour made no session in " .. sessionDir)

    print ("a new session, a stereo track and the plug-in")
    local track = s:new_audio_track (2, 2, nil, 1, "Vantor", -1, ARDOUR.TrackMode.Normal, true):front ()
    local proc = ARDOUR.LuaAPI.new_plugin (s, uri, ARDOUR.PluginType.LV2, "")
    if proc:isnil () then
        fail ("Ardour finds no LV2 " .. uri)
        close_session ()
        return
    end
    assert (track:add_processor_by_index (proc, 0, nil, true) == 0, "Ardour refused to insert the plug-in")
    local insert = proc:to_insert ()
    print ("  " .. insert:plugin (0):name () .. ", " .. insert:plugin (0):unique_id ())

    rollForASecond (s)
    printArdoursView (insert, order)
    assert (s:save_state ("", false, false, false, false, false) == 0, "the session was not saved")
    checkPluginValues ("after a second of play", defaults, order, false)

    print ("two values changed through Ardour, the session saved, closed and reopened")
    local controls = controlsOf (insert)
    for id, change in pairs (changes) do
        if controls[id] then
            controls[id]:set_value (change.normalised, PBD.GroupControlDisposition.NoGroup)
        else
            fail ("Ardour has no control of " .. id)
        end
    end
    rollForASecond (s)
    assert (s:save_state ("", false, false, false, false, false) == 0, "the session was not saved")
    checkPluginValues ("before closing", defaults, order, true)
    close_session ()

    s = load_session (sessionDir, sessionName)
    assert (s, "Ardour did not reopen the session")
    insert = findPlugin (s)
    if not insert then
        fail ("the reopened session has no " .. uri)
        close_session ()
        return
    end
    rollForASecond (s)
    printArdoursView (insert, order)
    assert (s:save_state ("", false, false, false, false, false) == 0, "the session was not saved")
    checkPluginValues ("reopened", defaults, order, true)
    close_session ()
end

local ok, err = pcall (run)
if not ok then fail (tostring (err)) end

if #failures == 0 then
    print ("ardour-check: passed")
else
    print ("ardour-check: FAILED: " .. failures[1] .. (#failures > 1 and string.format (" (and %d more)", #failures - 1) or ""))
end
